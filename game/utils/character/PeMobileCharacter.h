#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/utils/character/MobileCharacterData.h"

namespace engine {
class Animator;
class FloatingJoystick;
class Rigidbody;
}  // namespace engine

namespace PellanUtils::Character {

// A third-person figure on the floating joystick: moves at its data's speed level,
// stops at once when the stick is let go (still falling at the data's gravity), turns
// toward the stick and blends its animator's walk by how far the stick is pushed.
class PeMobileCharacter : public engine::Component {
public:
    float movementSmoothness = 0.05f;   // 0.01..1
    MobileCharacterData* characterData = nullptr;
    engine::Animator* characterAnimator = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    engine::Rigidbody* rigidBody = nullptr;
    engine::Vec3 currentPos{0};
    engine::Vec3 currentRot{0};
    float movementSpeed = 0;
    bool isPortrait = false;

protected:
    void Start() override;
    void Update() override;

private:
    MobileCharacterData defaultData_;
};

}  // namespace PellanUtils::Character
