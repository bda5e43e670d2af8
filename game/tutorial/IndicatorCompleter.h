#pragma once
#include "engine/scene/Component.h"

namespace Tutorial {

class IndicatorManager;

// Completes one tutorial step when called, but only while that step is the current one;
// otherwise it stays armed so a source that calls every frame completes it later.
class IndicatorCompleter : public engine::Component {
public:
    bool isDone = false;
    int stepID = 0;   // authored: the list position of its step
    IndicatorManager* indicatorManager = nullptr;

    void CompleteThisStep();

protected:
    void Start() override;
};

}  // namespace Tutorial
