#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;
struct LineAssets;

// How one production area becomes part of the factory.
struct AreaOpening {
    enum class Way { AtStart, ByCarCount, Bought };

    int areaID = 0;
    Way way = Way::AtStart;
    int openerID = 0;          // ByCarCount: the opener's id; Bought: its myID
    int carCount = 0;          // ByCarCount: completed cars that open it
    float cameraSeconds = 0;   // ByCarCount: how long its camera shows it
    int price = 0;             // Bought
    std::string caption;       // Bought: the pay spot's caption
    std::string eventHeader;   // analytics: eventHeader + "Opened"
    int deskPrice = 0;         // the sales desk, bought once the area is open
};

// The second hall behind the wall across the factory (where it stands is the layout's),
// whose door is opened by the area opener `openerID`.
struct HallAssets {
    int openerID = 0;
};

// What the factory a player buys into is made of beyond its lines: how each area opens
// and which opener opens the second hall.
struct AreaAssets {
    std::vector<AreaOpening> areas;   // one per line, in the lines' order
    HallAssets hall;

    const AreaOpening* Of(int areaID) const;

    // Reads "areaOpening" ({"areas": [{"areaId", "opens": "start" | "carCount" | "bought",
    // ...}], "secondHall": {"opener"}}); every line of `lines` needs its entry. Throws
    // AssetError naming the field.
    static AreaAssets Read(const JsonNode& tuning, const LineAssets& lines);
};

}  // namespace Scenes
