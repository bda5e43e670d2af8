#pragma once
#include <string>

#include "engine/store/Prefs.h"
#include "game/scene/assets/AreaAssets.h"

namespace testing_support {

// Stores every area of `areas` as opened, the way a player who bought them all leaves the save.
inline void OpenEveryArea(const Scenes::AreaAssets& areas)
{
    for (const Scenes::AreaOpening& a : areas.areas) {
        if (a.way == Scenes::AreaOpening::Way::ByCarCount) engine::Prefs::SetInt("OpeningArea" + std::to_string(a.openerID), 1);
        if (a.way == Scenes::AreaOpening::Way::Bought) engine::Prefs::SetInt("Area" + std::to_string(a.openerID) + "Opened", 1);
    }
}

}  // namespace testing_support
