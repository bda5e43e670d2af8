#include "autopilot/FloorMap.h"

#include <algorithm>
#include <limits>

#include "engine/nav/NavMeshSystem.h"

namespace autopilot {

namespace {
constexpr float kMargin = 4.0f;         // floor beyond the outermost thing standing on it
constexpr float kFigureRadius = 0.45f;  // the player's body and a little room
constexpr float kSnap = 3.0f;           // how far off the floor an end may be (inside a machine)
}  // namespace

bool FloorMap::Build(const engine::Scene& scene)
{
    engine::NavGeometry geometry = engine::NavMeshSystem::CollectGeometry(scene);
    const std::vector<float>& v = geometry.vertices();
    if (v.empty()) return false;
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        minX = std::min(minX, v[i]);
        maxX = std::max(maxX, v[i]);
        minZ = std::min(minZ, v[i + 2]);
        maxZ = std::max(maxZ, v[i + 2]);
    }
    // The factory floor: flat at y = 0 under everything.
    const engine::Vec3 centre{(minX + maxX) * 0.5f, -0.1f, (minZ + maxZ) * 0.5f};
    const engine::Vec3 size{maxX - minX + 2 * kMargin, 0.2f, maxZ - minZ + 2 * kMargin};
    geometry.AddFloor({centre, engine::Quat(1, 0, 0, 0), size * 0.5f});
    engine::NavMeshSettings settings;
    settings.agentRadius = kFigureRadius;
    return mesh_.Build(geometry, settings);
}

std::vector<engine::Vec3> FloorMap::Path(const engine::Vec3& from, const engine::Vec3& to) const
{
    return mesh_.FindPath(from, to, kSnap);
}

}  // namespace autopilot
