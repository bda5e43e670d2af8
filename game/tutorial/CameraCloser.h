#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace Tutorial {

// Switches its own object off `closeTimer` seconds after each time it is switched on.
class CameraCloser : public engine::Component {
public:
    float closeTimer = 0;   // authored, seconds of game time

protected:
    void OnEnable() override;

private:
    engine::Task CloseLater(int switchOn);
    int switchOns_ = 0;
};

}  // namespace Tutorial
