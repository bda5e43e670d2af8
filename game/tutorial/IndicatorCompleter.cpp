/*
 * Reports a tutorial step done to the manager when its source calls, and keeps the static list of
 * live completers that the manager searches for goals already met.
 */
#include "game/tutorial/IndicatorCompleter.h"

#include "game/tutorial/IndicatorManager.h"

namespace Tutorial {

IndicatorCompleter::IndicatorCompleter() { all_.push_back(this); }

IndicatorCompleter::~IndicatorCompleter() { std::erase(all_, this); }

void IndicatorCompleter::Start() { indicatorManager = IndicatorManager::indicatorManager; }

void IndicatorCompleter::CompleteThisStep()
{
    // Looked up again because a call can come before Start has run.
    indicatorManager = IndicatorManager::indicatorManager;
    if (!indicatorManager) return;
    if (stepID != indicatorManager->currentStep) {
        if (stepID > indicatorManager->currentStep && !pollsGoal) calledEarly_ = true;
        return;
    }
    IndicatorManager::StepCompleted(stepID);
    isDone = true;
}

}  // namespace Tutorial
