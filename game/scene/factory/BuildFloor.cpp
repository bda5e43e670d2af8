#include "game/scene/factory/BuildFloor.h"

#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/scene/factory/BuildFactoryFloor.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kTile = 4;        // floor tiles and wall panels, metres
constexpr float kGroundPatch = 10;
// The tiles lie a centimetre under the floor line, where the parts standing on the floor
// have their bottoms: the junk bin's floor shows inside its walls instead of the tiles.
constexpr float kTileHeight = -0.01f;
// The painted edges of the walkway in front of each line, either side of its stations.
constexpr float kLaneHalfWidth = 1.7f;

void BuildHall(GameObject& root, const std::vector<LineSpot>& lines, const FloorMargins& margins)
{
    const auto [low, high] = FactoryFloorSpan(lines, margins);
    // Tiles in two tones of concrete, like a poured floor.
    const auto light = Models::Flat("FloorTileLight", {0.74f, 0.75f, 0.73f, 1});
    const auto dark = Models::Flat("FloorTileDark", {0.68f, 0.69f, 0.67f, 1});
    const int across = int(std::ceil((high.x - low.x) / kTile)), deep = int(std::ceil((high.z - low.z) / kTile));
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < deep; ++j)
            Models::Place(root, "floor_tile", (i + j) % 2 ? dark : light, {low.x + kTile * (float(i) + 0.5f), kTileHeight, low.z + kTile * (float(j) + 0.5f)});

    const auto yellow = Models::Flat("Lane", {0.96f, 0.78f, 0.14f, 1});
    for (const LineSpot& line : lines)
        for (float side : {-kLaneHalfWidth, kLaneHalfWidth}) {
            const float walkway = line.origin.z + line.parts.grinder.z + line.parts.grinderStation.z;
            GameObject& lane = Models::Place(root, "lane", yellow, {(low.x + high.x) / 2, 0.01f, walkway + side});
            lane.transform().SetLocalScale({high.x - low.x - 4, 1, 1});
        }

    const auto wall = Models::Flat("OuterWall", {0.86f, 0.84f, 0.78f, 1});
    Models::Row(root, "wall_panel", wall, {low.x, 0, low.z}, {high.x, 0, low.z}, kTile);
    Models::Row(root, "wall_panel", wall, {low.x, 0, high.z}, {low.x, 0, low.z}, kTile);
    Models::Row(root, "wall_panel", wall, {high.x, 0, low.z}, {high.x, 0, high.z}, kTile);
    // A fence, not a wall, on the side the camera looks in from.
    Models::Row(root, "fence", nullptr, {low.x, 0, high.z}, {high.x, 0, high.z}, kTile);
}

}  // namespace

void BuildFloor(engine::Scene& scene, float size, const std::vector<LineSpot>& lines, const LayoutAssets& layout)
{
    // The yard spreads round the hall's middle, so the overview sees ground, not sky, past
    // its farthest corner.
    const auto [low, high] = FactoryFloorSpan(lines, layout.floor);
    const Vec3 centre = lines.empty() ? Vec3(0) : Vec3((low.x + high.x) / 2, lines.front().origin.y, (low.z + high.z) / 2);
    GameObject& floor = scene.CreateObject("FactoryFloor");
    floor.tag = Models::kSceneryTag;
    floor.transform().SetPosition(centre + Vec3(0, -0.02f, 0));
    if (!Models::Has("ground")) {
        Models::Add(floor, engine::MeshKind::Plane, Models::Flat("Concrete", {0.62f, 0.63f, 0.62f, 1}), {size, 1, size});
        return;
    }
    // The yard's ground round the hall, in four bands: none under the tiles, where a
    // software renderer would pay for the pixels twice.
    const Vec3 from = centre - Vec3(size / 2, 0, size / 2), to = centre + Vec3(size / 2, 0, size / 2);
    const Vec3 bands[][2] = {{{from.x, 0, from.z}, {low.x, 0, to.z}},
                             {{high.x, 0, from.z}, {to.x, 0, to.z}},
                             {{low.x, 0, from.z}, {high.x, 0, low.z}},
                             {{low.x, 0, high.z}, {high.x, 0, to.z}}};
    for (const auto& band : bands) {
        const Vec3 extent = band[1] - band[0];
        if (extent.x <= 0 || extent.z <= 0) continue;
        GameObject& patch = Models::Place(floor, "ground", nullptr, (band[0] + band[1]) * 0.5f + Vec3(0, -0.02f, 0));
        patch.transform().SetLocalScale({extent.x / kGroundPatch, 1, extent.z / kGroundPatch});
    }
    BuildHall(floor, lines, layout.floor);
    for (const PropPlacement& prop : layout.props) Models::Place(floor, prop.model, nullptr, prop.at, prop.turnDegrees);
}

}  // namespace Scenes
