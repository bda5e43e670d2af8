#include "game/utils/templates/RunnerController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/utils/QuickBody.h"

namespace PellanUtils::Runner {

void RunnerController::Start()
{
    _body = GetComponent<engine::Rigidbody>();
    _joystick = gameObject().scene().FindObjectOfType<engine::FloatingJoystick>(true);
    if (_body) RigidBody::QuickBody::GetRigid(*_body).FreezeRotation(true, false, true).FreezePosition(false, !_jumpable, false);
    _velocity.y = jumpForce;
}

void RunnerController::Update()
{
    if (!_body) return;
    const engine::Vec3 ahead = transform().forward() * speed;
    _body->SetVelocity({ahead.x, _body->velocity().y, ahead.z});   // the height is gravity's and the jump's
    const float h = _joystick ? _joystick->Horizontal() : 0;
    const float v = _joystick ? _joystick->Vertical() : 0;
    transform().SetLocalRotation(engine::Math::Slerp(transform().localRotation(), engine::Math::Euler({0, h * sensitivity, 0}), 0.15f));
    if (_jumpable && v > 0.35f && !_jump) {
        _body->AddForceAtPosition(_velocity, transform().position());
        _jump = true;
    }
}

void RunnerController::FixedUpdate()
{
    // The engine reports trigger contact only: a short ray under the body finds the floor,
    // once the jump has lifted it (the push lands in the physics step after this one).
    if (!_jump || !_body) return;
    if (_body->velocity().y > 0.01f) rising_ = true;
    if (!rising_ || _body->velocity().y > 0.01f) return;
    auto hit = engine::Physics::Raycast(transform().position(), {0, -1, 0}, 0.6f, engine::Physics::AllLayers, false);
    if (hit && hit->collider && &hit->collider->gameObject() != &gameObject()) OnGround(hit->collider->gameObject());
}

void RunnerController::OnGround(const engine::GameObject& other)
{
    if (!other.CompareTag("Ground")) return;
    _jump = false;
    rising_ = false;
}

}  // namespace PellanUtils::Runner
