/*
 * Stores a step's done flag as 1 or 0 under a key built from its id; any other stored number loads
 * as not done.
 */
#include "game/tutorial/IndicatorInfo.h"

#include "engine/store/Prefs.h"
#include "game/core/StoredValues.h"

namespace Tutorial {

void IndicatorInfo::Save() const { engine::Prefs::SetInt(StoredKey(), state ? 1 : 0); }

void IndicatorInfo::Load()
{
    int stored = state ? 1 : 0;
    if (Data::StoredValues::ReadInt(StoredKey(), stored)) state = stored == 1;
}

}  // namespace Tutorial
