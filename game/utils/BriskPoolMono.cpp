#include "game/utils/BriskPoolMono.h"

#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"

namespace PellanUtils::Pooling {

void BriskPoolMono::Awake()
{
    for (const MonoPools* definition : _pools) BriskPoolManager::PoolInit().Create(*definition);
}

// The copies are this object's children and end with it; pools must not outlive them.
BriskPoolMono::~BriskPoolMono() { BriskPoolManager::Reset(); }

}  // namespace PellanUtils::Pooling
