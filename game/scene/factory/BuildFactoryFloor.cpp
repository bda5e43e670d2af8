#include "game/scene/factory/BuildFactoryFloor.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/StrayPieceCatcher.h"

namespace Scenes {

namespace {
// From behind the piles to past the sales floors, and from the back of the lines to the walkway.
constexpr float kBehindPile = 14, kPastSales = 30, kBehindLine = 10, kBeforeLine = 14;
constexpr float kFloorThickness = 1;
// Deeper than a piece's way back (8 units from its pile), so whatever reaches it is sent back.
constexpr float kCatcherTop = -10, kCatcherDepth = 50;
// Far wider than the floor: a piece thrown off its edge, however hard, falls into it too.
constexpr float kCatcherMargin = 1000;
}  // namespace

FloorSpan FactoryFloorSpan(const std::vector<LineSpot>& lines)
{
    FloorSpan span;
    for (size_t i = 0; i < lines.size(); ++i) {
        span.low = i ? glm::min(span.low, lines[i].origin) : lines[i].origin;
        span.high = i ? glm::max(span.high, lines[i].origin) : lines[i].origin;
    }
    span.low -= engine::Vec3(kBehindPile, 0, kBehindLine);
    span.high += engine::Vec3(kPastSales, 0, kBeforeLine);
    return span;
}

Area::StrayPieceCatcher& BuildFactoryFloor(engine::Scene& scene, const std::vector<LineSpot>& lines)
{
    for (int layer = 0; layer < engine::Physics::LayerCount; ++layer)
        if (layer != EnvironmentObjects::PieceBehaviours::kPileLayer) engine::Physics::IgnoreLayerCollision(kFactoryFloorLayer, layer);

    const auto [low, high] = FactoryFloorSpan(lines);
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
