/*
 * Looks up the table rows for the workers' three levels and moves those levels to and from the
 * stored settings. Loading checks each level against its table, so the tables have to be filled
 * first.
 */
#include "game/core/StaffData.h"

#include "engine/store/Prefs.h"
#include "game/core/LevelTable.h"
#include "game/core/StoredValues.h"

namespace Data {

const StaffSpeedLevels& StaffData::GiveCurrentSpeedInfo() const { return RowAt(staffSpeedLevels, speedLevel); }
const StaffCapacityLevels& StaffData::GiveCurrentCapacityInfo() const { return RowAt(staffCapacityLevels, capacityLevel); }
const StaffCountLevels& StaffData::GiveCurrentCountInfo() const { return RowAt(staffCountLevels, countLevel); }
// On the last row, level + 1 lies past the table and is clamped back: with 5 rows, level 4 gets
// row 4 again.
const StaffSpeedLevels& StaffData::GiveNextSpeedInfo() const { return RowAt(staffSpeedLevels, speedLevel + 1); }
const StaffCapacityLevels& StaffData::GiveNextCapacityInfo() const { return RowAt(staffCapacityLevels, capacityLevel + 1); }
const StaffCountLevels& StaffData::GiveNextCountInfo() const { return RowAt(staffCountLevels, countLevel + 1); }

void StaffData::Save()
{
    engine::Prefs::SetInt("StaffSpeedLevel", speedLevel);
    engine::Prefs::SetInt("StaffCapacityLevel", capacityLevel);
    engine::Prefs::SetInt("StaffCountLevel", countLevel);
}

void StaffData::Load()
{
    // With 5 rows a stored 9 becomes 4; with a table still empty, any stored integer becomes 0.
    StoredValues::ReadLevel("StaffSpeedLevel", speedLevel, int(staffSpeedLevels.size()));
    StoredValues::ReadLevel("StaffCapacityLevel", capacityLevel, int(staffCapacityLevels.size()));
    StoredValues::ReadLevel("StaffCountLevel", countLevel, int(staffCountLevels.size()));
}

}  // namespace Data
