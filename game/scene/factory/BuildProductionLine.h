#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Prefab.h"
#include "game/core/PieceType.h"
#include "game/scene/assets/LineAssets.h"

namespace engine {
class Scene;
}
namespace General {
class DataContainer;
}
namespace Area {
class BoxArea;
class GrinderManager;
class PileArea;
}  // namespace Area

namespace Scenes {

// The layer of a pile's volume: the player and the tools meet it, the pile's own pieces
// (lying or flying to a magnet) pass through it unseen, so a full pile costs no contact work.
constexpr int kPileZoneLayer = 7;

// The junk end of one line: pile, grinder and box output, wired to each other.
struct ProductionLineParts {
    Area::PileArea* pile = nullptr;
    Area::GrinderManager* grinder = nullptr;
    Area::BoxArea* output = nullptr;
};

// Templates of the line's pooled objects: a junk piece of either kind (a kinematic
// body riding a path until it drops) and a box or paint barrel (riding paths only).
engine::Prefab PiecePrefab(General::PieceType kind);
engine::Prefab BoxPrefab(bool barrel);

// Gives the container's four line pools (metal and paint pieces, boxes, barrels) their
// templates, and names and start counts where the tuning left them unset. The
// definitions must exist and the pools must not be built yet: call it inside the
// scene's build, before the pool holder wakes.
void SetLinePools(General::DataContainer& data);

// A pile bin tagged "PileArea" keeping `pileCount` pieces, with its spawn path.
Area::PileArea& BuildPile(engine::Scene& scene, const LineSpot& spot, int pileCount);
// The output volume (tagged "BoxArea", or "BarrelArea" for paint) with `slots` waiting slots.
Area::BoxArea& BuildBoxOutput(engine::Scene& scene, const LineSpot& spot, int slots);
// A grinder (tagged "Grinder") with one model per level, whose boxes ride to `output`
// and wait on its slots; `output` needs a slot for each box of the largest capacity.
Area::GrinderManager& BuildGrinder(engine::Scene& scene, const LineSpot& spot, const std::vector<GrinderLevel>& levels,
                                   Area::BoxArea& output);
// All three, and the physics layers of loose pieces. Call it inside the scene's build.
ProductionLineParts BuildProductionLine(engine::Scene& scene, const LineSpot& spot, const LineAssets& assets);

}  // namespace Scenes
