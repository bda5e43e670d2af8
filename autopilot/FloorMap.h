#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {
class Scene;
}

namespace autopilot {

// Where the player can walk: a navmesh of the whole factory floor around everything
// solid that stands on it (walls, bins, machines), planned for a figure of the player's
// width. The customers' mesh covers only their walkways, so the autopilot keeps its own.
class FloorMap {
public:
    // Maps the floor of the scene as it stands now, a tile each Step(): every tile the first
    // time or when `whole`, afterwards only the tiles the scene changed. Until the queued
    // tiles are mapped, paths are found over the map as it stands.
    bool Build(const engine::Scene& scene, bool whole = false);
    // Maps the next queued tile; true when that was the last one.
    bool Step();
    bool isBuilt() const { return mesh_.isBuilt(); }
    // The corners of the shortest walk, or nothing when either end is off the floor.
    std::vector<engine::Vec3> Path(const engine::Vec3& from, const engine::Vec3& to) const;

private:
    engine::NavMesh mesh_;
};

}  // namespace autopilot
