#pragma once
#include <vector>

#include "game/area/ProductBoxArea.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;

// The car end of the production lines, read from the tuning document: the box lifts'
// level table, shared by every lift.
struct AssemblyAssets {
    std::vector<Area::BoxLiftAreaInfo> liftLevels;

    // The slots a lift needs so that every level's capacity can be reached.
    int LiftSlots() const;

    // Reads "liftLevels" ([{"maxBoxCount", "cooldown", "upgradePrice"}], one row at
    // least); throws AssetError naming the field.
    static AssemblyAssets Read(const JsonNode& tuning);
};

}  // namespace Scenes
