#pragma once
#include <vector>

#include "game/scene/assets/LineAssets.h"
#include "game/scene/kit/CarriedStack.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Data {
class StaffData;
}

namespace Area {
class ProductBoxArea;
}
namespace Ai {
class StaffController;
class StaffManager;
}  // namespace Ai

namespace Scenes {

struct ProductionLineParts;

// The two workers one line can hire and the floor they walk on.
struct AreaStaffParts {
    Ai::StaffController* junkCarrier = nullptr;   // starts at the pile's back
    Ai::StaffController* boxCarrier = nullptr;    // starts at its waiting point, behind the lift
    engine::GameObject* floor = nullptr;          // the walkable floor from the pile to the lift
};

// A worker figure tagged "Staff" (not yet hired: switched off) with its navigation
// agent, animator, magnet and box stack, wired to the line's pile, grinder and lift.
Ai::StaffController& BuildWorker(engine::Scene& scene, const LineSpot& spot, const ProductionLineParts& line, Area::ProductBoxArea& lift,
                                 Data::StaffData& data, bool boxCarrier, const CarriedStack& stack = {});
// Both workers of one line, and the navmesh floor of the line's work side.
AreaStaffParts BuildAreaStaff(engine::Scene& scene, const LineSpot& spot, const ProductionLineParts& line, Area::ProductBoxArea& lift,
                              Data::StaffData& data, const CarriedStack& stack = {});
// The manager that hires the figures in `areas` order, each area's junk carrier before
// its box carrier. Call it inside the scene's build.
Ai::StaffManager& BuildStaffManager(engine::Scene& scene, const std::vector<AreaStaffParts>& areas);

}  // namespace Scenes
