#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace Tutorial {

class IndicatorManager;

// Completes one tutorial step when called, but only while that step is the current one;
// otherwise it stays armed so a source that calls every frame completes it later.
// A call that comes before its step is current is remembered, and so is a goal that
// stays met (`goalMet`: a bought desk stays bought, across runs too): when the step
// becomes current the manager completes it at once, so a player who is ahead of the
// tutorial never leaves it waiting for something that will not happen again.
class IndicatorCompleter : public engine::Component {
public:
    bool isDone = false;
    int stepID = 0;   // authored: the list position of its step
    IndicatorManager* indicatorManager = nullptr;
    std::function<bool()> goalMet;   // optional: the step's goal, read from the game's state
    // Its source calls every frame while the goal holds (a full magnet): an early call
    // says nothing about later, so it is not remembered.
    bool pollsGoal = false;

    IndicatorCompleter();
    ~IndicatorCompleter() override;

    void CompleteThisStep();
    // The goal is met already: called early, or `goalMet` holds.
    bool IsGoalMet() const { return calledEarly_ || (goalMet && goalMet()); }

    // Every completer in the scene, on or off (a bought pay spot switches itself off).
    static const std::vector<IndicatorCompleter*>& All() { return all_; }

protected:
    void Start() override;

private:
    bool calledEarly_ = false;
    static inline std::vector<IndicatorCompleter*> all_;
};

}  // namespace Tutorial
