/*
 * Lets subscribers store their progress first, then flushes it together.
 */
#include "engine/store/SavePoint.h"

#include "engine/store/Prefs.h"

namespace engine {

void SavePoint::Reach()
{
    onReached.Raise();
    Prefs::Save();
}

}  // namespace engine
