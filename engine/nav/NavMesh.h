#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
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
    int tileSize = 32;          // cells along a side of one tile, the part of the mesh rebuilt on its own

    bool operator==(const NavMeshSettings&) const = default;
};

// A point on the mesh and the polygon it lies in.
struct NavLocation {
    Vec3 position{0};
    std::uint64_t polygon = 0;
};

// A navigation mesh built with Recast from plain geometry, with Detour queries on it.
// The mesh is cut into square tiles on a grid fixed in the world, each built from the
// geometry around it alone: when the geometry changes, only the tiles whose share of it
// changed are built again, one at a time, while the others (and the old form of the
// waiting ones) stay in use.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh with one built whole from `geometry`, now. False, with an error
    // logged and no mesh left, when nothing walkable comes out of it.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    // Replaces the mesh with an empty one whose every tile is queued for BuildNextTile(),
    // to be built over the next frames. False, with an error logged, as Build() (though a
    // mesh whose tiles all turn out empty is only known once they are built).
    bool Start(const NavGeometry& geometry, const NavMeshSettings& settings);
    // Takes `geometry` as the mesh's new source and queues the tiles whose share of it
    // changed, came or went, for BuildNextTile(). False, changing nothing, when there is no
    // mesh to change in place or `settings` differ from the mesh's: build it whole instead.
    bool Update(const NavGeometry& geometry, const NavMeshSettings& settings);
    // Builds (or drops) the next queued tile; false when none was waiting.
    bool BuildNextTile();
    // Tiles still to be built after the last Update().
    int pendingTiles() const { return int(pending_.size()); }
    void Clear();

    bool isBuilt() const { return mesh_ != nullptr; }
    int polygonCount() const;
    int tileCount() const;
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
    using TileKey = std::pair<int, int>;   // the tile's column along x and z
    // The triangles that reach into a tile (with its border), and a fingerprint of them.
    struct TileShare {
        std::vector<int> triangles;
        std::uint64_t fingerprint = 0;
    };
    struct Free {
        void operator()(dtNavMesh* m) const;
        void operator()(dtNavMeshQuery* q) const;
    };
    std::map<TileKey, TileShare> Share(const NavGeometry& geometry) const;
    // Replaces the tile at `key` with one built from `share` of the current geometry;
    // the number of polygons it holds (0: no tile left there).
    int BuildTile(const TileKey& key, const TileShare& share);
    void DropTile(const TileKey& key);

    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshSettings settings_;
    NavGeometry geometry_;                        // what the queued tiles are built from
    std::map<TileKey, TileShare> shares_;         // of geometry_
    std::map<TileKey, std::uint64_t> built_;      // the fingerprint each tile was built from
    std::deque<TileKey> pending_;
};

}  // namespace engine
