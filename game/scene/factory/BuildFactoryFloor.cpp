#include "game/scene/factory/BuildFactoryFloor.h"

#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/systems/Systems.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/StrayPieceCatcher.h"
#include "game/scene/factory/BuildPlayer.h"
#include "game/scene/kit/BuilderKit.h"

namespace Scenes {

namespace {
constexpr float kFloorThickness = 1;
// The floor that stray pieces land on lies this far below the bins' floors, so that a piece
// in a bin rests on its bin alone: level with them, every piece in a heap touched both,
// a quarter of the heap's contact points for nothing. A stray piece sinks as far into the
// drawn floor, which hides it.
constexpr float kBelowBins = 0.015f;
// Deeper than a piece's way back (8 units from its pile), so whatever reaches it is sent back.
constexpr float kCatcherTop = -10, kCatcherDepth = 50;
// Far wider than the floor: a piece thrown off its edge, however hard, falls into it too.
constexpr float kCatcherMargin = 1000;
constexpr float kEdgeHeight = 3, kEdgeThickness = 0.4f;

// The walls on the floor's edges, built headless too, so a replay walks as the window did.
void BuildEdges(engine::Scene& scene, const engine::Vec3& low, const engine::Vec3& high)
{
    for (int layer = 0; layer < engine::Physics::LayerCount; ++layer)
        if (layer != kPlayerLayer) engine::Physics::IgnoreLayerCollision(kHallEdgeLayer, layer);
    engine::Systems::current().get<engine::NavMeshSystem>().obstacleLayers &= ~(1 << kHallEdgeLayer);

    const engine::Vec3 middle = (low + high) * 0.5f, span = high - low;
    const struct {
        const char* name;
        engine::Vec3 at, size;
    } edges[] = {
        {"EdgeBack", {middle.x, kEdgeHeight / 2, low.z}, {span.x, kEdgeHeight, kEdgeThickness}},
        {"EdgeFront", {middle.x, kEdgeHeight / 2, high.z}, {span.x, kEdgeHeight, kEdgeThickness}},
        {"EdgeLeft", {low.x, kEdgeHeight / 2, middle.z}, {kEdgeThickness, kEdgeHeight, span.z}},
        {"EdgeRight", {high.x, kEdgeHeight / 2, middle.z}, {kEdgeThickness, kEdgeHeight, span.z}},
    };
    for (const auto& edge : edges) {
        engine::GameObject& wall = scene.CreateObject(edge.name);
        wall.layer = kHallEdgeLayer;
        wall.transform().SetPosition(edge.at);
        wall.AddComponent<engine::BoxCollider>().size = edge.size;
    }
}
}  // namespace

Area::StrayPieceCatcher& BuildFactoryFloor(engine::Scene& scene, const std::vector<LineSpot>& lines, const FloorMargins& margins)
{
    for (int layer = 0; layer < engine::Physics::LayerCount; ++layer)
        if (layer != EnvironmentObjects::PieceBehaviours::kPileLayer) engine::Physics::IgnoreLayerCollision(kFactoryFloorLayer, layer);

    const auto [low, high] = FactoryFloorSpan(lines, margins);
    const engine::Vec3 middle = (low + high) * 0.5f;
    const engine::Vec3 span = high - low;

    engine::GameObject& floor = scene.CreateObject("FloorSolid");
    floor.layer = kFactoryFloorLayer;
    floor.transform().SetPosition({middle.x, low.y - kBelowBins - kFloorThickness * 0.5f, middle.z});
    floor.AddComponent<engine::BoxCollider>().size = {span.x, kFloorThickness, span.z};
    BuildEdges(scene, low, high);

    engine::GameObject& below = scene.CreateObject("StrayPieceCatcher");
    below.layer = kFactoryFloorLayer;
    below.transform().SetPosition({middle.x, low.y + kCatcherTop - kCatcherDepth * 0.5f, middle.z});
    BuilderKit::Trigger(below, {span.x + 2 * kCatcherMargin, kCatcherDepth, span.z + 2 * kCatcherMargin}, {0, 0, 0});
    return below.AddComponent<Area::StrayPieceCatcher>();
}

}  // namespace Scenes
