#pragma once
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace Tutorial {

// A hand hint that shows how to walk: it sways from side to side where the joystick
// appears under a finger, and goes away at the player's first touch or click, or the
// first step taken with the keys or a gamepad (those players never touch the screen).
class HandTutorial : public engine::Component {
public:
    float swayWidth = 90;        // canvas units either side of where it was placed
    float swaySeconds = 2.4f;    // one swing there and back

protected:
    void Start() override;
    void Update() override;

private:
    engine::RectTransform* rect_ = nullptr;
    float restX_ = 0;
};

}  // namespace Tutorial
