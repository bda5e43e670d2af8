#pragma once
#include <string>

#include "engine/math/Math.h"
#include "game/scene/assets/LineLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Area {
class BoxLiftUpgradeArea;
class CarUpgradeArea;
class GrinderManager;
class GrinderUpgradeArea;
class ProductArea;
class ProductBoxArea;
}  // namespace Area
namespace General {
class DataContainer;
}

namespace Scenes {

// The three stations that sell one area's levels, each where `layout` puts it from what
// it upgrades, and each named after its kind and area ("CarStation0"). The car station's
// prices come from the area's car kinds in `data`.
struct StationParts {
    Area::CarUpgradeArea* car = nullptr;
    Area::GrinderUpgradeArea* grinder = nullptr;
    Area::BoxLiftUpgradeArea* lift = nullptr;
};
StationParts BuildUpgradeStations(engine::GameObject& parent, const General::DataContainer& data, const LineLayout& layout,
                                  Area::GrinderManager& grinder, Area::ProductBoxArea& lift, Area::ProductArea& machine);

// The zone that opens the player's (or, with `workers`, the workers') upgrade panel.
engine::GameObject& BuildPanelZone(engine::Scene& scene, const engine::Vec3& at, bool workers);

}  // namespace Scenes
