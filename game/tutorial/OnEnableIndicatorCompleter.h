#pragma once
#include "engine/scene/Component.h"

namespace Tutorial {

class IndicatorCompleter;

// Completes its completer's step each time its object is switched on.
class OnEnableIndicatorCompleter : public engine::Component {
public:
    IndicatorCompleter* indicatorCompleter = nullptr;   // authored

protected:
    void OnEnable() override;
};

}  // namespace Tutorial
