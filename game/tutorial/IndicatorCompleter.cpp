#include "game/tutorial/IndicatorCompleter.h"

#include "game/tutorial/IndicatorManager.h"

namespace Tutorial {

void IndicatorCompleter::Start() { indicatorManager = IndicatorManager::indicatorManager; }

void IndicatorCompleter::CompleteThisStep()
{
    indicatorManager = IndicatorManager::indicatorManager;
    if (!indicatorManager || stepID != indicatorManager->currentStep) return;
    IndicatorManager::StepCompleted(stepID);
    isDone = true;
}

}  // namespace Tutorial
