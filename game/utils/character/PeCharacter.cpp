/*
 * Drives a first-person body and its camera in two stages. Update samples the held keys and sums
 * mouse motion; FixedUpdate takes those sums, clears them, then runs Move and Rotate. Start has to
 * come first, because it picks the data records and finds or makes the camera that the later steps
 * use without a null test.
 */
#include "game/utils/character/PeCharacter.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/utils/QuickBody.h"

namespace PellanUtils::Character {

using engine::Input;

void PeCharacter::Start()
{
    if (!inputData) inputData = &defaultInput_;
    if (!characterData) characterData = &defaultData_;
    Input::LockCursor(true);
    gameObject().tag = "Player";
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (_rigidbody) RigidBody::QuickBody::GetRigid(*_rigidbody).FreezeRotation(true, false, true);
    // Only direct children are searched, and the first camera found replaces one assigned
    // beforehand.
    for (engine::Transform* child : transform().children())
        if (auto* camera = child->gameObject().GetComponent<engine::Camera>()) {
            currentCamera = camera;
            break;
        }
    if (!currentCamera) {
        engine::GameObject& object = gameObject().scene().CreateObject("Camera", &gameObject());
        // A fixed eye height: the character's own position is a place in its parent, not an offset.
        object.transform().SetLocalPosition({0, kEyeHeight, 0});
        currentCamera = &object.AddComponent<engine::Camera>();
    }
    // The resting eye position: ducking divides its height by three, and standing up returns to
    // it.
    oldCameraPos = currentCamera->transform().localPosition();
    // Taking over the authored heading keeps the first Rotate from swinging the body toward zero.
    currentRot = {0, transform().localEulerAngles().y, 0};
    currentFieldOfView = currentCamera->fieldOfView;
}

void PeCharacter::Update()
{
    isForward = Input::GetKey(inputData->forward);
    isBack = Input::GetKey(inputData->back);
    isRight = Input::GetKey(inputData->right);
    isLeft = Input::GetKey(inputData->left);
    isDucked = Input::GetKey(inputData->duck);
    isRunning = Input::GetKey(inputData->run);
    // Latched with "or", so a tap released before the next physics step still counts.
    jumpPressed_ = jumpPressed_ || Input::GetKey(inputData->jump);
    mouseX_ += Input::GetAxis("Mouse X");
    mouseY_ += Input::GetAxis("Mouse Y");
}

void PeCharacter::FixedUpdate()
{
    isJumped = jumpPressed_;
    xAxisRotation = mouseX_;
    yAxisRotation = mouseY_;
    // Cleared whether or not Move can jump, so a tap made during the jump delay is dropped, not
    // saved up.
    jumpPressed_ = false;
    mouseX_ = mouseY_ = 0;
    Move();
    Rotate();
}

void PeCharacter::Move()
{
    const CharacterData& d = *characterData;
    currentFieldOfView = isRunning ? d.runningFieldOfView : d.defaultFieldOfView;
    if (isDucked) currentFieldOfView = d.duckFieldOfView;
    // Closes a tenth of the gap per step: from 60 toward 75 the view goes to 61.5, then 62.85.
    currentCamera->fieldOfView += (currentFieldOfView - currentCamera->fieldOfView) * 0.1f;

    // The last matching line wins. Run beats duck for speed, while the view above favours duck,
    // and the jump delay overrides both with half the ducked speed, 10 * 0.5 = 5 by default.
    currentSpeed = isDucked ? d.duckedMovementSpeed : d.movementSpeed;
    if (isRunning) currentSpeed = d.runningSpeed;
    if (!canJump) currentSpeed = d.duckedMovementSpeed * 0.5f;

    const engine::Vec3 forward = transform().forward();
    const engine::Vec3 right = transform().right();
    if (isForward) zAxis += forward * currentSpeed;
    if (isBack) zAxis += forward * -currentSpeed;
    if (isRight) xAxis += right * currentSpeed;
    if (isLeft) xAxis += right * -currentSpeed;
    // Both axes carry the value, so the target's vertical part is their sum, -3 + -3 = -6 by
    // default.
    xAxis.y = d.gravity;
    zAxis.y = d.gravity;
    const engine::Vec3 target = xAxis + zAxis;
    if (_rigidbody) {
        const engine::Vec3 v = _rigidbody->velocity();
        _rigidbody->SetVelocity(v + (target - v) * std::clamp(movementSmoothness, 0.0f, 1.0f));
    }
    // The key branches add to these, so they have to be empty before the next step.
    xAxis = zAxis = engine::Vec3(0);

    currentCameraPos.y = isDucked ? oldCameraPos.y / 3 : oldCameraPos.y;
    engine::Transform& cam = currentCamera->transform();
    cam.SetLocalPosition(cam.localPosition() + (currentCameraPos - cam.localPosition()) * 0.15f);

    if (canJump && isJumped) {
        if (_rigidbody) _rigidbody->AddForce(engine::Vec3(0, 1, 0) * d.jumpForce, engine::ForceMode::Force);
        JumpDelay();
    }
}

// The gate follows elapsed time, 0.75 by default, and Move's reduced speed lasts just as long.
engine::Task PeCharacter::JumpDelay()
{
    canJump = false;
    co_await engine::Delay(characterData->jumpDelay);
    canJump = true;
}

void PeCharacter::Rotate()
{
    const float limit = characterData->lookRotationAngle;
    currentRot.y += xAxisRotation * rotationSmoothness;
    // Clamping the stored angle keeps motion past the limit from piling up: at -28, one unit of
    // mouse Y times 10 gives -38, held at -30, and moving back responds at once.
    currentCameraRot.x = std::clamp(currentCameraRot.x - rotationSmoothness * yAxisRotation, -limit, limit);
    transform().SetLocalRotation(engine::Math::Slerp(transform().localRotation(), engine::Math::Euler(currentRot), 0.1f));
    engine::Transform& cam = currentCamera->transform();
    cam.SetLocalRotation(engine::Math::Slerp(cam.localRotation(), engine::Math::Euler(currentCameraRot), 0.1f));
}

}  // namespace PellanUtils::Character
