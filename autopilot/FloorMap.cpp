#include "autopilot/FloorMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMeshSystem.h"

namespace autopilot {

namespace {
constexpr float kMargin = 4.0f;         // floor beyond the outermost thing standing on it
constexpr float kFigureRadius = 0.45f;  // the player's body and a little room
constexpr float kSnap = 3.0f;           // how far off the floor an end may be (inside a machine)
constexpr int kTileCells = 24;          // the floor is walkable everywhere: tiles cost their whole area
}  // namespace

bool FloorMap::Build(const engine::Scene& scene, bool whole)
{
    engine::NavGeometry geometry = engine::NavMeshSystem::CollectGeometry(scene);
    const std::vector<float>& v = geometry.vertices();
    if (v.empty()) {
        mesh_.Clear();
        return false;
    }
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        minX = std::min(minX, v[i]);
        maxX = std::max(maxX, v[i]);
        minZ = std::min(minZ, v[i + 2]);
        maxZ = std::max(maxZ, v[i + 2]);
    }
    // The factory floor, flat at y = 0 under everything, laid in squares of the mesh's
    // tiles: a new area adds squares round its own tiles and leaves the others' alone.
    engine::NavMeshSettings settings;
    settings.agentRadius = kFigureRadius;
    settings.tileSize = kTileCells;
    const float square = float(settings.tileSize) * settings.cellSize;
    auto column = [&](float at) { return int(std::floor(at / square)); };
    for (int x = column(minX - kMargin); x <= column(maxX + kMargin); ++x)
        for (int z = column(minZ - kMargin); z <= column(maxZ + kMargin); ++z) {
            const engine::Vec3 centre{(float(x) + 0.5f) * square, -0.1f, (float(z) + 0.5f) * square};
            geometry.AddFloor({centre, engine::Quat(1, 0, 0, 0), engine::Vec3(square * 0.5f, 0.1f, square * 0.5f)});
        }
    if (!whole && mesh_.Update(geometry, settings)) return true;
    return mesh_.Start(geometry, settings);
}

bool FloorMap::Step() { return mesh_.BuildNextTile() && mesh_.pendingTiles() == 0; }

std::vector<engine::Vec3> FloorMap::Path(const engine::Vec3& from, const engine::Vec3& to) const
{
    return mesh_.FindPath(from, to, kSnap);
}

}  // namespace autopilot
