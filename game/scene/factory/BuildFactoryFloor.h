#pragma once
#include <vector>

#include "game/scene/assets/LayoutAssets.h"
#include "game/scene/assets/LineAssets.h"

namespace engine {
class Scene;
}
namespace Area {
class StrayPieceCatcher;
}

namespace Scenes {

// The layer of the factory floor's solid and of the catcher under it: they meet loose
// pieces lying about and nothing else (figures walk on the navmesh, not on the solid).
constexpr int kFactoryFloorLayer = 8;
// The layer of the hall's outer walls (and of the fence on the camera's side): they keep
// the player in and meet nothing else. Spilled pieces still fall off the floor's edge to
// the catcher, and the customers, who come in from the yard, walk through them.
constexpr int kHallEdgeLayer = 10;

// The solid floor under every line and sales floor (FactoryFloorSpan), flush with the
// walkways, that spilled pieces land on; the walls on its edges; and deep below it the
// volume that sends pieces that still leave the play space back to their piles.
Area::StrayPieceCatcher& BuildFactoryFloor(engine::Scene& scene, const std::vector<LineSpot>& lines, const FloorMargins& margins = {});

}  // namespace Scenes
