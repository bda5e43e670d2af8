/*
 * Passes its own switch-on to the linked completer, unless that one is already done.
 */
#include "game/tutorial/OnEnableIndicatorCompleter.h"

#include "game/tutorial/IndicatorCompleter.h"

namespace Tutorial {

void OnEnableIndicatorCompleter::OnEnable()
{
    if (indicatorCompleter && !indicatorCompleter->isDone) indicatorCompleter->CompleteThisStep();
}

}  // namespace Tutorial
