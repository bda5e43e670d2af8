#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/utils/character/CharacterData.h"
#include "game/utils/character/InputData.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace PellanUtils::Character {

// A first-person figure on keyboard and mouse that carries its own camera: walks, runs
// (wider view), ducks (lower eye, narrower view) and jumps with a delay before the next.
// Keys and mouse motion are gathered every frame and used at the physics step, so
// nothing is lost or counted twice when frames outnumber physics steps.
class PeCharacter : public engine::Component {
public:
    static constexpr float kEyeHeight = 1.6f;   // where a camera it makes itself sits

    float movementSmoothness = 0.1f;   // 0.01..1
    float rotationSmoothness = 10;     // 0.1..20, degrees per unit of mouse axis
    InputData* inputData = nullptr;
    CharacterData* characterData = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Vec3 xAxis{0}, zAxis{0};
    engine::Vec3 currentRot{0};
    engine::Vec3 currentCameraRot{0};
    engine::Vec3 oldCameraPos{0};
    engine::Vec3 currentCameraPos{0};
    engine::Camera* currentCamera = nullptr;
    float currentSpeed = 0;
    float xAxisRotation = 0, yAxisRotation = 0;
    float currentFieldOfView = 60;
    bool canJump = true;
    bool isForward = false, isBack = false, isRight = false, isLeft = false, isDucked = false, isRunning = false, isJumped = false;

protected:
    void Start() override;
    // Gathers this frame's keys and mouse motion.
    void Update() override;
    // Moves and turns with what was gathered since the last step.
    void FixedUpdate() override;

private:
    void Move();
    void Rotate();
    engine::Task JumpDelay();

    // Gathered since the last physics step.
    float mouseX_ = 0, mouseY_ = 0;
    bool jumpPressed_ = false;
    // Defaults for a character set up without records.
    InputData defaultInput_;
    CharacterData defaultData_;
};

}  // namespace PellanUtils::Character
