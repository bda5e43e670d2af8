/*
 * Looks up the player's upgrade rows and stores the three levels. Only the levels are saved; the
 * tables come from the authored record. Save and Load must use the same key strings, or a level is
 * lost between runs.
 */
#include "game/core/PlayerData.h"

#include "engine/store/Prefs.h"
#include "game/core/LevelTable.h"
#include "game/core/StoredValues.h"

namespace Data {

const MagnetCapacityInfo& PlayerData::GiveMagnetCapacityInfo() const { return RowAt(magnetCapacities, magnetCapacityLevel); }
const BoxCapacityInfo& PlayerData::GiveBoxCapacityInfo() const { return RowAt(boxCapacities, boxCapacityLevel); }
const MovementSpeedInfo& PlayerData::GiveMovementSpeedInfo() const { return RowAt(movementSpeeds, movementSpeedLevel); }
// At the top level the next row is the current one: with 5 rows and level 4, index 5 is clamped
// back to 4. A caller cannot tell from the row that no step is left.
const MagnetCapacityInfo& PlayerData::GiveNextMagnetCapacityInfo() const { return RowAt(magnetCapacities, magnetCapacityLevel + 1); }
const BoxCapacityInfo& PlayerData::GiveNextBoxCapacityInfo() const { return RowAt(boxCapacities, boxCapacityLevel + 1); }
const MovementSpeedInfo& PlayerData::GiveNextMovementSpeedInfo() const { return RowAt(movementSpeeds, movementSpeedLevel + 1); }

void PlayerData::Save()
{
    engine::Prefs::SetInt("MagnetCapacityLevel", magnetCapacityLevel);
    engine::Prefs::SetInt("BoxCapacityLevel", boxCapacityLevel);
    engine::Prefs::SetInt("MovementSpeedLevel", movementSpeedLevel);
}

void PlayerData::Load()
{
    // The tables must be filled before this runs, since each row count is passed along with its
    // level.
    StoredValues::ReadLevel("MagnetCapacityLevel", magnetCapacityLevel, int(magnetCapacities.size()));
    StoredValues::ReadLevel("BoxCapacityLevel", boxCapacityLevel, int(boxCapacities.size()));
    StoredValues::ReadLevel("MovementSpeedLevel", movementSpeedLevel, int(movementSpeeds.size()));
}

}  // namespace Data
