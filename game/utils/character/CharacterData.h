#pragma once
#include <string>

namespace PellanUtils::Character {

// Tuning of the first-person character ("Character/PC/CharacterData").
struct CharacterData {
    static constexpr const char* kMenuPath = "Character/PC/CharacterData";
    static constexpr const char* kDefaultName = "NewCharacterData";

    // Movement
    float movementSpeed = 11;
    float duckedMovementSpeed = 10;
    float runningSpeed = 13;
    // Jump Settings
    float jumpForce = 900;
    float jumpDelay = 0.75f;
    float lookRotationAngle = 30;   // the camera's up/down limit, degrees either way
    // Optionals
    float gravity = -3;             // the vertical part of each movement axis
    // Camera Settings
    float defaultFieldOfView = 60;
    float runningFieldOfView = 75;
    float duckFieldOfView = 55;
};

}  // namespace PellanUtils::Character
