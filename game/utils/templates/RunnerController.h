#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class FloatingJoystick;
class Rigidbody;
}  // namespace engine

namespace PellanUtils::Runner {

// A body that always runs forward, heads where the stick points sideways and jumps when
// the stick is pushed up. It sets only the horizontal velocity, so gravity and jumps
// keep working; a jump ends when the body is back on a floor tagged "Ground".
class RunnerController : public engine::Component {
public:
    bool _jumpable = true;
    float speed = 8;          // 1..20
    float sensitivity = 10;   // 1..20, degrees of heading per unit of stick
    float jumpForce = 20;     // 1..20
    engine::FloatingJoystick* _joystick = nullptr;
    engine::Rigidbody* _body = nullptr;
    engine::Vec3 _velocity{0};
    bool _jump = false;

    // Called when the body lands on something (the demo's floor check); "Ground" ends a jump.
    void OnGround(const engine::GameObject& other);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool rising_ = false;   // the jump has lifted the body off the floor
};

}  // namespace PellanUtils::Runner
