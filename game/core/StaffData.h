#pragma once
#include <vector>

#include "game/core/Record.h"

namespace Data {

struct StaffSpeedLevels {
    float speed = 0;   // a worker's navigation speed
    int upgradePrice = 0;
};

struct StaffCapacityLevels {
    int capacity = 0;   // most pieces a worker's magnet holds and most boxes it carries
    int upgradePrice = 0;
};

struct StaffCountLevels {
    int count = 0;   // how many workers are at work
    int upgradePrice = 0;
};

// The workers' three upgrade levels and their tables. Lookups clamp the level to its table.
class StaffData : public Record {
public:
    StaffData() : Record("StaffData") {}

    int speedLevel = 0;
    std::vector<StaffSpeedLevels> staffSpeedLevels;
    int capacityLevel = 0;
    std::vector<StaffCapacityLevels> staffCapacityLevels;
    int countLevel = 0;
    std::vector<StaffCountLevels> staffCountLevels;

    const StaffSpeedLevels& GiveCurrentSpeedInfo() const;
    const StaffCapacityLevels& GiveCurrentCapacityInfo() const;
    const StaffCountLevels& GiveCurrentCountInfo() const;
    const StaffSpeedLevels& GiveNextSpeedInfo() const;
    const StaffCapacityLevels& GiveNextCapacityInfo() const;
    const StaffCountLevels& GiveNextCountInfo() const;

    void Save() override;
    void Load() override;
};

}  // namespace Data
