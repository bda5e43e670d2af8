/*
 * Plain key bindings that PeCharacter polls every frame; a character given no record uses its own
 * default copy of them.
 */
#pragma once
#include "engine/input/Input.h"

namespace PellanUtils::Character {

// The first-person character's keys ("Character/PC/InputData").
struct InputData {
    static constexpr const char* kMenuPath = "Character/PC/InputData";
    static constexpr const char* kDefaultName = "NewInputData";

    // Movement
    engine::Key forward = engine::Key::W;
    engine::Key back = engine::Key::S;
    engine::Key right = engine::Key::D;
    engine::Key left = engine::Key::A;
    // Optional
    engine::Key jump = engine::Key::Space;
    // Held, not toggled: letting go stands the character up again.
    engine::Key duck = engine::Key::LeftControl;
    engine::Key run = engine::Key::LeftShift;
};

}  // namespace PellanUtils::Character
