/*
 * Filters one authored list by moment, so several entries may share one.
 */
#include "game/utils/SceneEventHandler.h"

namespace PellanUtils {

void SceneEventHandler::InvokeEvent(EventState a)
{
    for (const CurrentEvents& e : _events)
        if (e._state == a) e._event.Invoke();
}

}  // namespace PellanUtils
