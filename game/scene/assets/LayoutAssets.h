#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/scene/assets/LineLayout.h"
#include "game/scene/kit/CarriedStack.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;
struct LineAssets;
struct LineSpot;

// A model standing somewhere in the factory or the yard for its looks alone.
struct PropPlacement {
    std::string model;       // a model the game loads (Models::Names())
    engine::Vec3 at{0};      // where it stands, in metres
    float turnDegrees = 0;   // about the up axis
};

// How far the factory floor reaches past the lines' origins, in metres: behind the
// piles (-x), past the sales floors (+x), behind the last line (-z), in front of the
// first (+z).
struct FloorMargins {
    float left = 14, right = 30, back = 10, front = 14;
};

// The corners of the factory floor.
struct FloorSpan {
    engine::Vec3 low{0}, high{0};
};
FloorSpan FactoryFloorSpan(const std::vector<LineSpot>& lines, const FloorMargins& margins = {});

// The wall across the factory between the two halls, from side wall to side wall at
// z = wallZ, with its door at doorX.
struct HallLayout {
    static constexpr float kDoorWidth = 4;
    float wallZ = -25;
    float doorX = -3;
    engine::Vec3 opener{0, 0, 2.6f};   // the door's pay spot, from the door, on the first hall's side
};

// Where everything of the factory stands, read from assets/factory.json: moving a
// station or adding a prop is an edit of that file. The values here are the factory's
// first arrangement, for tests that build parts of the factory without the file.
struct LayoutAssets {
    LineLayout line;                                   // every line's arrangement ...
    std::vector<std::pair<int, LineLayout>> areas;     // ... and the areas laid out otherwise
    FloorMargins floor;
    HallLayout hall;
    engine::Vec3 playerStart{-3, 0, 2.9f};
    engine::Vec3 playerPanelZone{-7, 0, 7.5f};
    engine::Vec3 workerPanelZone{-3, 0, 7.5f};
    engine::Vec3 moneyPile{8, 0, 8};   // the rewarded money pile
    CarriedStack carriedStack;          // the player's and the workers'
    std::vector<PropPlacement> props;

    // The arrangement of the area `areaID`.
    const LineLayout& Of(int areaID) const;
    // `lines` with each line's arrangement.
    std::vector<LineSpot> Place(std::vector<LineSpot> lines) const;

    // Reads "line" (a point for each part of LineLayout), "shapes" ({"bin": {"size",
    // "wall", "spreader": {"at", "side"}, "path"}, "outputSlots": {"across", "along"},
    // "boxPaths"}: LineShapes), "areas" (optional: [{"areaId", and the parts that area
    // has elsewhere}]), "floor" ({"left", "right", "back", "front"}), "hall" ({"wallZ",
    // "doorX", "opener"}), "playerStart", "panelZones" ({"player", "workers"}),
    // "moneyPile", "carriedStack" ({"at", "step"}) and "props" ([{"model", "at",
    // "turn"}], "turn" optional). `olderMoneyPile`, the pile's place from a tuning file written before the
    // layout held it, stands instead of "moneyPile" (which may then be left out).
    // Throws AssetError naming the path of a value that is not what it should be, of an
    // area no line of `lines` has, of a part, a start, a zone or the money pile off the
    // factory floor, of a wall that does not cross it or a door beyond its ends, of bin
    // walls that leave no room inside or a chute that lets the pieces go outside them, of a
    // path of fewer than two points, and of a prop whose model the game does not have.
    static LayoutAssets Read(const JsonNode& layout, const LineAssets& lines, const std::optional<engine::Vec3>& olderMoneyPile = {});
};

}  // namespace Scenes
