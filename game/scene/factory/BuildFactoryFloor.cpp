#include "game/scene/factory/BuildFactoryFloor.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/StrayPieceCatcher.h"

namespace Scenes {

namespace {
constexpr float kFloorThickness = 1;
// Deeper than a piece's way back (8 units from its pile), so whatever reaches it is sent back.
constexpr float kCatcherTop = -10, kCatcherDepth = 50;
// Far wider than the floor: a piece thrown off its edge, however hard, falls into it too.
constexpr float kCatcherMargin = 1000;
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
    floor.transform().SetPosition({middle.x, low.y - kFloorThickness * 0.5f, middle.z});
    floor.AddComponent<engine::BoxCollider>().size = {span.x, kFloorThickness, span.z};

    engine::GameObject& below = scene.CreateObject("StrayPieceCatcher");
    below.layer = kFactoryFloorLayer;
    below.transform().SetPosition({middle.x, low.y + kCatcherTop - kCatcherDepth * 0.5f, middle.z});
    auto& volume = below.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {span.x + 2 * kCatcherMargin, kCatcherDepth, span.z + 2 * kCatcherMargin};
    return below.AddComponent<Area::StrayPieceCatcher>();
}

}  // namespace Scenes
