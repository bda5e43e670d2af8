#pragma once
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/scene/assets/AreaAssets.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"

namespace testing_support {

// A save that has bought everything: each area opened its way, its desk, the top car,
// grinder and lift levels, the top worker levels, and the tutorial done.
inline void StoreLateGame(engine::SettingsStore& store)
{
    const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
    Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file));
    for (const Scenes::AreaOpening& a : data.areas.areas) {
        if (a.way == Scenes::AreaOpening::Way::ByCarCount) store.SetInt("OpeningArea" + std::to_string(a.openerID), 1);
        if (a.way == Scenes::AreaOpening::Way::Bought) store.SetInt("Area" + std::to_string(a.openerID) + "Opened", 1);
    }
    for (const Scenes::LineSpot& line : data.lines.lines) {
        const std::string area = std::to_string(line.areaID);
        store.SetInt("Area" + std::to_string(Scenes::DeskOpenerID(line.areaID)) + "Opened", 1);
        store.SetInt("CarLevel" + area, int(data.core.carLines[0].size()) - 1);
        store.SetInt("Grinder" + area + "Level", int(data.lines.grinderLevels.size()) - 1);
        store.SetInt("BoxLiftArea" + area, int(data.assembly.liftLevels.size()) - 1);
    }
    // Beyond the tables: read back clamped to each one's top level.
    for (const char* level : {"StaffCountLevel", "StaffSpeedLevel", "StaffCapacityLevel", "MagnetCapacityLevel", "BoxCapacityLevel",
                              "MovementSpeedLevel"})
        store.SetInt(level, 1000);
    for (int step = 0; step < 32; ++step) store.SetInt("IndicatorInfo" + std::to_string(step), 1);
    store.SetInt("CarCount", 1000);
}

}  // namespace testing_support
