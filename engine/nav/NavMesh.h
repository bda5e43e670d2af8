#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// How the walkable area is carved out of the geometry: who walks on it and how finely.
struct NavMeshSettings {
    float agentRadius = 0.5f;   // walls and obstacles are kept this far from agents' centres
    float agentHeight = 2.0f;   // clearance needed under anything overhead
    float maxClimb = 0.4f;      // the highest step an agent walks up
    float maxSlope = 45.0f;     // degrees; steeper floor is not walkable
    float cellSize = 0.3f;      // the grid the floor is sampled on, across
    float cellHeight = 0.2f;    // and up
};

// A point on the mesh and the polygon it lies in.
struct NavLocation {
    Vec3 position{0};
    std::uint64_t polygon = 0;
};

// A navigation mesh built with Recast from plain geometry, with Detour queries on it.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh with one built from `geometry`. False, with an error logged and
    // no mesh left, when nothing walkable comes out of it.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    void Clear();

    bool isBuilt() const { return mesh_ != nullptr; }
    int polygonCount() const;
    // The point of the mesh nearest to `point`, searching `maxDistance` along each axis.
    std::optional<NavLocation> Nearest(const Vec3& point, float maxDistance) const;
    // The corners of the shortest walk from `from` to `to` (both first moved onto the
    // mesh, `snap` along each axis), starting at the start and ending at the end, or
    // nearest reachable point; empty when either end is off the mesh.
    std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to, float snap) const;

    dtNavMesh* detourMesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    struct Free {
        void operator()(dtNavMesh* m) const;
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
