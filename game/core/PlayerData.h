#pragma once
#include <vector>

#include "game/core/Record.h"

namespace Data {

struct MagnetCapacityInfo {
    int magnetCapacity = 0;   // most pieces the player's magnet holds
    int upgradePrice = 0;
};

struct BoxCapacityInfo {
    int boxCapacity = 0;   // most boxes or barrels the player carries
    int upgradePrice = 0;
};

struct MovementSpeedInfo {
    float movementSpeed = 0;
    int upgradePrice = 0;
};

// The player's three upgrade levels and their tables. Lookups clamp the level to its
// table; the panels check the level against the table before offering a step.
class PlayerData : public Record {
public:
    PlayerData() : Record("NewPlayerData") {}

    int magnetCapacityLevel = 0;
    std::vector<MagnetCapacityInfo> magnetCapacities;
    int boxCapacityLevel = 0;
    std::vector<BoxCapacityInfo> boxCapacities;
    int movementSpeedLevel = 0;
    std::vector<MovementSpeedInfo> movementSpeeds;

    const MagnetCapacityInfo& GiveMagnetCapacityInfo() const;
    const BoxCapacityInfo& GiveBoxCapacityInfo() const;
    const MovementSpeedInfo& GiveMovementSpeedInfo() const;
    const MagnetCapacityInfo& GiveNextMagnetCapacityInfo() const;
    const BoxCapacityInfo& GiveNextBoxCapacityInfo() const;
    const MovementSpeedInfo& GiveNextMovementSpeedInfo() const;

    void Save() override;
    void Load() override;
};

}  // namespace Data
