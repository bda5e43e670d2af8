#pragma once
#include <vector>

namespace PellanUtils::Character {

struct SpeedLevels {
    float movementSpeed = 0;
    int neededPrice = 0;
};
struct IncomeLevels {
    float incomeMultiplier = 1;
    int neededPrice = 0;
};
struct CapacityLevels {
    int capacity = 0;
    int neededPrice = 0;
};

// Tuning of the joystick character ("Character/Mobile/CharacterData"). The controller
// reads the speed row of `movementSpeedLevel` and the gravity; the rest is carried for
// games built on the library.
struct MobileCharacterData {
    static constexpr const char* kMenuPath = "Character/Mobile/CharacterData";
    static constexpr const char* kDefaultName = "NewMobileCharacterData";

    float rotationSensitivity = 1;
    int capacityLevel = 0;
    int incomeLevel = 0;
    int movementSpeedLevel = 0;
    std::vector<CapacityLevels> capacity;
    std::vector<IncomeLevels> income;
    std::vector<SpeedLevels> movementSpeed;
    // Optional
    float gravity = -6;
    float verticalLookAngle = 30;
};

}  // namespace PellanUtils::Character
