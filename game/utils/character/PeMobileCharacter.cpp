/*
 * Turns joystick deflection into velocity, heading and an animation blend. Start resolves the data
 * record, the joystick and the speed row once, so a speed level changed later has no effect until
 * Start runs again, while gravity is read afresh in Update. The joystick, body and animator may
 * each be absent, and the parts that need them are then skipped or see a centred stick.
 */
#include "game/utils/character/PeMobileCharacter.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FloatingJoystick.h"

namespace PellanUtils::Character {

namespace {
constexpr int kBlend = engine::Animator::StringToHash("Blend");
}

void PeMobileCharacter::Start()
{
    if (!characterData) characterData = &defaultData_;
    rigidBody = GetComponent<engine::Rigidbody>();
    joystick = gameObject().scene().FindObjectOfType<engine::FloatingJoystick>(true);
    const auto& rows = characterData->movementSpeed;
    const int level = characterData->movementSpeedLevel;
    // An empty table matches neither branch, so movementSpeed keeps the value set on the
    // component.
    if (level >= 0 && size_t(level) < rows.size()) {
        movementSpeed = rows[size_t(level)].movementSpeed;
    } else if (!rows.empty()) {
        // A stored level past the table: the last row, said once.
        engine::Log::Error("PeMobileCharacter on '" + gameObject().name + "': speed level " + std::to_string(level) + " is outside its " +
                           std::to_string(rows.size()) + " rows; using the nearest");
        // With 3 rows, level 7 gives row 2 and level -1 gives row 0.
        movementSpeed = rows[size_t(std::clamp(level, 0, int(rows.size()) - 1))].movementSpeed;
    }
}

void PeMobileCharacter::Update()
{
    const engine::Vec2 d = joystick ? joystick->Direction() : engine::Vec2(0);
    const float h = d.x, v = d.y;
    const bool moved = engine::Math::Magnitude(d) > 0.1f;
    currentPos = moved ? engine::Vec3(-v * movementSpeed, 0, h * movementSpeed) : engine::Vec3(0);
    currentPos.y = characterData->gravity;
    if (rigidBody) {
        // A released stick uses factor 1, which closes the whole gap at once; otherwise the
        // velocity closes only a fraction of it per frame.
        const float f = moved ? std::clamp(movementSmoothness, 0.0f, 1.0f) : 1.0f;
        const engine::Vec3 vel = rigidBody->velocity();
        rigidBody->SetVelocity(vel + (currentPos - vel) * f);
    }
    currentPos.x = currentPos.z = 0;
    // Kept while the stick rests, so the figure finishes turning to its last heading.
    if (moved) currentRot = {-h, 0, -v};
    // Before the first input the vector is zero and cannot be normalised, so the identity rotation
    // is used.
    const engine::Quat look = engine::Math::Magnitude(currentRot) <= 1e-5f ? engine::Quat(1, 0, 0, 0) : engine::Math::LookRotation(engine::Math::UnitVector(currentRot));
    transform().SetLocalRotation(engine::Math::Slerp(transform().localRotation(), look, 0.35f));
    if (characterAnimator) {
        const float blend = characterAnimator->GetFloat(kBlend);
        characterAnimator->SetFloat(kBlend, blend + (engine::Math::Magnitude(d) - blend) * 0.35f);
    }
}

}  // namespace PellanUtils::Character
