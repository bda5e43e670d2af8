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
    // Rows of the grinder's level table, from the tuning; a stored grinder level must
    // fall in them. 0 leaves the level unchecked.
    int grinderLevelCount = 0;

    std::string StoredKey() const;
    void Save() override;
    // A missing or unreadable block keeps the authored one, as does a block naming another
    // area; a grinder level outside its table is clamped. Each fault logs one line.
    void Load() override;
};

}  // namespace Data
