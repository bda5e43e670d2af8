/*
 * Builds a live pool by copying a definition's settings and then filling its own list.
 */
#include "game/utils/MonoPools.h"

#include "game/utils/PoolCreation.h"

namespace PellanUtils::Pooling {

std::unique_ptr<MonoPools> MonoPools::LiveFrom(const MonoPools& a)
{
    auto live = std::make_unique<MonoPools>();
    live->_name = a._name;
    live->_object = a._object;
    live->_startCount = a._startCount;
    live->_autoDestruct = a._autoDestruct;
    live->_countDown = a._countDown;
    // A _startCount of 0 makes no copies; GetObject then grows the pool on demand.
    PoolCreation::LetsCreate(live->_objectList, live->_object, live->_startCount);
    return live;
}

}  // namespace PellanUtils::Pooling
