#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class FloatingJoystick;
class WheelCollider;
}  // namespace engine

namespace PellanUtils::CarController {

// The car template: holding the screen drives, letting go brakes, the stick steers the
// first two wheels. Its state is static (one template car per scene) and starts afresh
// with every scene, so a replayed level does not inherit the last run's torque.
class CarController : public engine::Component {
public:
    float _maxSpeed = 200;
    static inline std::vector<engine::WheelCollider*> _wheels;
    static inline engine::FloatingJoystick* _joystick = nullptr;

    // False when the car has fewer than two wheel colliders (it then stays still).
    bool isDrivable() const { return drivable_; }

    ~CarController() override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool drivable_ = false;
};

}  // namespace PellanUtils::CarController
