#pragma once
#include <vector>

#include "engine/scene/Prefab.h"
#include "game/scene/assets/LineAssets.h"

namespace engine {
class Scene;
}
namespace Data {
class CarData;
}
namespace General {
class DataContainer;
}
namespace Area {
class ProductArea;
class ProductBoxArea;
}  // namespace Area

namespace Scenes {

struct AssemblyAssets;

// The car end of one line, where its layout puts them: the box lift just past the box
// output, and the assembly machine, whose hatch opens further along the line (+x), where
// finished cars drive off.
struct AssemblyParts {
    Area::ProductBoxArea* lift = nullptr;
    Area::ProductArea* machine = nullptr;
};

// The whole car of one kind as the machine places it: a chassis, the main body in the
// kind's material, the finished body revealed box by box, wheels, the drive-off
// animation and a burst at the sale. `painted` cars start with the main body's reveal low.
engine::Prefab CarPrefab(Data::CarData& kind, bool painted);
// Gives every car kind of the four lines its whole-car model; the kinds of paint lines
// among `lines` are painted. Call it inside the scene's build, before the machines start.
void SetCarModels(General::DataContainer& data, const std::vector<LineSpot>& lines);

// The machine with its build spot, hatch, two working arms and their sparks (and paint
// sprays on a paint line).
Area::ProductArea& BuildCarMachine(engine::Scene& scene, const LineSpot& spot);
// The lift in front of `machine`: a trigger pad with one slot per box the top level
// holds, the conveyor up into the machine, the full and needs-boxes signs.
Area::ProductBoxArea& BuildBoxLift(engine::Scene& scene, const LineSpot& spot, Area::ProductArea& machine, const AssemblyAssets& assets);
// Both, wired to each other. Call it inside the scene's build.
AssemblyParts BuildAssembly(engine::Scene& scene, const LineSpot& spot, const AssemblyAssets& assets);

}  // namespace Scenes
