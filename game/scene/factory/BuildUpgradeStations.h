#pragma once
#include <string>

#include "engine/math/Math.h"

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
namespace Upgrade {
class MoneyInteraction;
}

namespace Scenes {

// A pay spot under `owner` (whose name, with `interactionId`, keys the paid amount) at
// world point `at`: a floor pad tagged for the player's contact, a caption, the remaining
// amount and a fill floating above it, and the point where each payment's bill lands. It
// starts inert (no price) until its owner writes one.
Upgrade::MoneyInteraction& BuildPaySpot(engine::GameObject& owner, const engine::Vec3& at, int interactionId, const engine::Vec4& colour);

// The three stations that sell one area's levels, each on the walkway (+z) side of what
// it upgrades, and each named after its kind and area ("CarStation0"). The car station's
// prices come from the area's car kinds in `data`.
struct StationParts {
    Area::CarUpgradeArea* car = nullptr;
    Area::GrinderUpgradeArea* grinder = nullptr;
    Area::BoxLiftUpgradeArea* lift = nullptr;
};
StationParts BuildUpgradeStations(engine::GameObject& parent, const General::DataContainer& data, Area::GrinderManager& grinder,
                                  Area::ProductBoxArea& lift, Area::ProductArea& machine);

// The zone that opens the player's (or, with `workers`, the workers') upgrade panel.
engine::GameObject& BuildPanelZone(engine::Scene& scene, const engine::Vec3& at, bool workers);

}  // namespace Scenes
