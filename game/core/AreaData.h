#pragma once
#include <string>

#include "engine/store/Json.h"
#include "game/core/Record.h"

namespace Data {

// An area's saved block, stored as {"areaId":3,"grinderLevel":0}.
struct AreaSavedData {
    int areaId = 0;
    int grinderLevel = 0;   // as authored; the grinder's live level has a key of its own

    AreaSavedData() = default;
    AreaSavedData(int area, int grinder) : areaId(area), grinderLevel(grinder) {}

    bool operator==(const AreaSavedData&) const = default;
};
JSON_RECORD(AreaSavedData, areaId, grinderLevel)

// One production area's identity and saved block, stored under "AreaData" + areaId.
class AreaData : public Record {
public:
    AreaData() : Record("NewArea") {}

    int areaId = 0;
    AreaSavedData myData;

    std::string StoredKey() const;
    void Save() override;
    // A missing or unreadable block keeps the authored one (an unreadable one is logged).
    void Load() override;
};

}  // namespace Data
