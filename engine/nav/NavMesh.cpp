/*
 * Builds a tiled Detour navmesh from world triangles with Recast and answers nearest-point and
 * path queries on it. Share assigns triangles to tiles and gives each tile a fingerprint; Start
 * queues every tile with floor, while Update queues just those whose fingerprint changed or whose
 * floor is gone. BuildNextTile works off one queued tile per call, so the work can be spread out,
 * and Build runs the whole queue at once. Queries see whatever tiles are in the mesh at that
 * moment, so between Update and the last BuildNextTile they mix old and new ground.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t), "polygon references must fit NavLocation::polygon");

constexpr unsigned short kWalkFlag = 1;   // polygons with no flags never pass a query filter
// Limits how far one path search can spread; a search that runs out of nodes still succeeds, with
// a partial path.
constexpr int kMaxSearchNodes = 2048;
// A polygon's reference holds its tile and its place in the tile in 22 bits: 1024 tiles
// (a floor of 300 x 300 m at the usual cell) of up to 4096 polygons each.
constexpr int kMaxTiles = 1024;
// Tiles take 10 bits and polygons 12, which leaves 10 of a 32-bit reference for Detour's salt, the
// fewest its init accepts. Raising either limit needs 64-bit references, or Start fails.
constexpr int kMaxTilePolygons = 4096;

// Recast's own complaints go to the game's error log.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        if (category == RC_LOG_ERROR) Log::Error("Navmesh: " + std::string(msg, size_t(len)));
    }
};

// Ties a Recast free function to a unique_ptr, so that each early return in BuildTile releases
// what was allocated before it.
template <class T, void (*Release)(T*)> struct Releaser {
    void operator()(T* p) const { Release(p); }
};
template <class T, void (*Release)(T*)> using Owned = std::unique_ptr<T, Releaser<T, Release>>;

// Walkable where flat enough (floors only); obstacles block whatever they cover.
unsigned char TriangleArea(const NavGeometry& g, size_t triangle, float minUp)
{
    // Obstacles are still rasterised with this area: their volume has to be in the height grid to
    // block the floor.
    if (!g.isFloor()[triangle]) return RC_NULL_AREA;
    const auto& v = g.vertices();
    const auto& t = g.triangles();
    auto at = [&](size_t k) {
        const size_t i = size_t(3 * t[3 * triangle + k]);
        return Vec3(v[i], v[i + 1], v[i + 2]);
    };
    Vec3 a = at(0), b = at(1), c = at(2);
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // Comparing with minUp * len avoids a division, and a triangle of no area is rejected by len >
    // 0. At a 45 degree limit minUp is about 0.707, so a 30 degree slope (0.866) is walkable. The
    // underside of a floor box has a negative n.y and is not.
    return len > 0 && n.y >= minUp * len ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// Cells beyond a tile's edge that its build still looks at, so that the walls it keeps
// agents from are those of the whole floor, not the tile's edge.
int BorderCells(const NavMeshSettings& s) { return int(std::ceil(s.agentRadius / s.cellSize)) + 3; }

float TileWidth(const NavMeshSettings& s) { return float(s.tileSize) * s.cellSize; }

// Folds bytes into a running hash whose start value the caller gives. Floats go in by their bits,
// so 0.0 and -0.0 differ, which costs at most a needless rebuild.
void Mix(std::uint64_t& hash, const void* bytes, size_t size)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ b[i]) * 0x100000001b3ull;
}

}  // namespace

void NavMesh::Free::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::Free::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) { filter_->setIncludeFlags(kWalkFlag); }
NavMesh::~NavMesh() = default;

// The query goes before the mesh because it holds a raw pointer to it. The settings stay, which
// does no harm since Update asks for a mesh first.
void NavMesh::Clear()
{
    query_.reset();
    mesh_.reset();
    geometry_ = {};
    shares_.clear();
    built_.clear();
    pending_.clear();
}

int NavMesh::polygonCount() const
{
    if (!mesh_) return 0;
    // The const reference selects Detour's public getTile; its non-const overload is private.
    const dtNavMesh& m = *mesh_;
    int count = 0;
    // Walks all tile slots; a slot without a header holds no tile.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = m.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

int NavMesh::tileCount() const
{
    if (!mesh_) return 0;
    const dtNavMesh& m = *mesh_;
    int count = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = m.getTile(i); tile && tile->header) ++count;
    return count;
}

// Gives each tile the indices of the triangles whose x/z bounding box comes within the border of
// it, then drops tiles that no floor's own box touches. The settings are not part of the
// fingerprint, which is why Update refuses changed ones.
std::map<NavMesh::TileKey, NavMesh::TileShare> NavMesh::Share(const NavGeometry& g) const
{
    const float width = TileWidth(settings_);
    const float reach = float(BorderCells(settings_)) * settings_.cellSize;
    const auto& v = g.vertices();
    const auto& t = g.triangles();
    std::map<TileKey, TileShare> shares;
    std::map<TileKey, bool> floored;
    // floor, not a plain cast, keeps negative coordinates right: at a width of 16, -0.5 belongs to
    // column -1, not 0.
    auto column = [&](float at) { return int(std::floor(at / width)); };
    for (size_t i = 0; i < g.isFloor().size(); ++i) {
        float minX = v[size_t(3 * t[3 * i])], maxX = minX, minZ = v[size_t(3 * t[3 * i] + 2)], maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            const size_t at = size_t(3 * t[3 * i + size_t(k)]);
            minX = std::min(minX, v[at]);
            maxX = std::max(maxX, v[at]);
            minZ = std::min(minZ, v[at + 2]);
            maxZ = std::max(maxZ, v[at + 2]);
        }
        // With a width of 16 and a reach of 1.5, a triangle from x = 1 to 5 goes to columns -1 and
        // 0, but as floor it marks only column 0. Indices are appended in rising order, so equal
        // geometry gives equal fingerprints.
        for (int x = column(minX - reach); x <= column(maxX + reach); ++x)
            for (int z = column(minZ - reach); z <= column(maxZ + reach); ++z) shares[{x, z}].triangles.push_back(int(i));
        // Only a floor inside a tile itself gives it anything to walk on.
        if (g.isFloor()[i])
            for (int x = column(minX); x <= column(maxX); ++x)
                for (int z = column(minZ); z <= column(maxZ); ++z) floored[{x, z}] = true;
    }
    // Each triangle's own fingerprint once (its corners and whether it is floor); a tile's
    // is made from those of the triangles reaching into it, in order.
    std::vector<std::uint64_t> prints(g.isFloor().size());
    for (size_t i = 0; i < prints.size(); ++i) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (size_t k = 0; k < 3; ++k) Mix(hash, &v[size_t(3 * t[3 * i + k])], 3 * sizeof(float));
        // Tells a floor triangle from an obstacle triangle with the same corners.
        prints[i] = hash ^ (g.isFloor()[i] ? 0x9e3779b97f4a7c15ull : 0);
    }
    // The first floor's height sets the vertical grid of every tile, so a change to it must change
    // every fingerprint.
    const float top = g.floorTop();
    for (auto it = shares.begin(); it != shares.end();) {
        if (!floored.count(it->first)) {
            it = shares.erase(it);
            continue;
        }
        std::uint64_t hash = 0xcbf29ce484222325ull;
        Mix(hash, &top, sizeof top);
        for (int i : it->second.triangles) hash = (hash ^ prints[size_t(i)]) * 0x100000001b3ull;
        it->second.fingerprint = hash;
        ++it;
    }
    return shares;
}

// Needs a live mesh. A place without a tile gives reference 0 and nothing happens.
void NavMesh::DropTile(const TileKey& key)
{
    if (dtTileRef ref = mesh_->getTileRefAt(key.first, key.second, 0)) mesh_->removeTile(ref, nullptr, nullptr);
}

// Runs the Recast steps for one tile and hands the result to Detour. Returns the polygon count, or
// 0 when nothing is walkable or a step fails; the place is then left empty.
int NavMesh::BuildTile(const TileKey& key, const TileShare& share)
{
    // Detour refuses a tile at an occupied place, and a tile that now yields nothing must not
    // leave its old polygons behind.
    DropTile(key);
    const NavMeshSettings& s = settings_;
    const NavGeometry& g = geometry_;
    RecastLog ctx;
    const float* verts = g.vertices().data();
    const int vertCount = int(g.vertices().size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where it would not fit. With 0.2 cells, a height of 1.7 becomes 9 cells, a climb of 0.5
    // becomes 2 and a radius of 0.5 becomes 3.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so their size on the ground changes with cellSize.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour cannot pack polygons with more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = BorderCells(s);
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    const float width = TileWidth(s), reach = float(cfg.borderSize) * cfg.cs;
    // The grid covers the tile plus its border on each side: at a width of 16 and a reach of 1.5,
    // tile column -1 spans x from -17.5 to 1.5.
    cfg.bmin[0] = float(key.first) * width - reach;
    cfg.bmin[2] = float(key.second) * width - reach;
    cfg.bmax[0] = float(key.first + 1) * width + reach;
    cfg.bmax[2] = float(key.second + 1) * width + reach;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(share.triangles.size() * 3);
    const float minUp = std::cos(s.maxSlope * Math::Deg2Rad);
    // Share keeps only tiles with at least one triangle, so both limits are replaced by real
    // heights below.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (int i : share.triangles) {
        for (int k = 0; k < 3; ++k) {
            const int corner = g.triangles()[3 * size_t(i) + size_t(k)];
            // Indices still point into the whole geometry's vertex array, so nothing is renumbered
            // per tile.
            tris.push_back(corner);
            low = std::min(low, verts[3 * corner + 1]);
            high = std::max(high, verts[3 * corner + 1]);
        }
        areas.push_back(TriangleArea(g, size_t(i), minUp));
    }
    // Span tops round up to whole cells above the grid's base: put the first floor's top
    // a hair under a cell boundary so it rounds onto itself, in every tile alike.
    const float top = g.floorTop();
    // With top = 0, low = -1 and ch = 0.25 the base is -1.25 + 0.0025 = -1.2475. The top then lies
    // 4.99 cells up, rounds to 5 and comes back as 0.0025. The extra cell keeps the base under the
    // lowest corner, also when the tile lies above the first floor: low = 2 gives 1.7525.
    cfg.bmin[1] = top - (std::ceil((top - low) / cfg.ch) + 1.0f) * cfg.ch + 0.01f * cfg.ch;
    cfg.bmax[1] = high + cfg.ch;

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), int(areas.size()), *solid,
                              cfg.walkableClimb))
        return 0;
    // This filter can turn spans walkable again, so it runs before the ledge and headroom filters,
    // which only take walkable spans away. Through it an obstacle whose top is within maxClimb of
    // the floor is a step, not a block.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
    // The order is fixed: erosion pulls the walkable area back by the agent's radius so paths can
    // follow polygon edges, and the regions are grown from the distance field of what remains.
    // Passing borderSize keeps the border cells out of the regions and so out of the polygons.
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open) || !rcBuildDistanceField(&ctx, *open) ||
        !rcBuildRegions(&ctx, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return 0;
    // The solid grid is not read again; freeing it here lowers the peak memory of the build.
    solid.reset();

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !polys || !detail ||
        !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return 0;
    // An ordinary outcome for a tile that is covered or too steep, so it returns quietly before
    // Detour would refuse the empty mesh.
    if (polys->npolys == 0) return 0;
    if (polys->npolys > kMaxTilePolygons) {
        Log::Error("Navmesh: tile (" + std::to_string(key.first) + ", " + std::to_string(key.second) + ") has " +
                   std::to_string(polys->npolys) + " polygons, more than " + std::to_string(kMaxTilePolygons) + "; left out");
        return 0;
    }
    // Without this flag the polygons would exist but filter_ would skip them in every query.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's sizes in world units, not in the cells used for Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = key.first;
    // Detour's tile y is the column along world z.
    params.tileY = key.second;
    params.tileLayer = 0;
    // These bounds come from the polygon mesh, not from cfg, because Recast has already taken the
    // border off them and the vertices are counted from this corner.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navmesh: Detour could not pack a tile (too many vertices?)");
        return 0;
    }
    // DT_TILE_FREE_DATA passes ownership of the data to the mesh, so removing the tile later also
    // frees it.
    if (dtStatusFailed(mesh_->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);   // the mesh takes the data only once it has loaded it
        Log::Error("Navmesh: Detour could not load a tile");
        return 0;
    }
    return polys->npolys;
}

// Builds everything before returning. On failure the object is left empty, since Start clears it
// too.
bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& s)
{
    if (!Start(geometry, s)) return false;
    while (BuildNextTile()) {
    }
    if (polygonCount() == 0) {
        Log::Error("Navmesh: nothing walkable (the floor is too small, too steep or covered by obstacles)");
        Clear();
        return false;
    }
    return true;
}

// Sets up an empty mesh and queues all tiles; queries find nothing until BuildNextTile has run.
// Whatever was built before is dropped, even when this returns false.
bool NavMesh::Start(const NavGeometry& geometry, const NavMeshSettings& s)
{
    Clear();
    if (!geometry.hasFloor()) {
        Log::Error("Navmesh: no floor to build on");
        return false;
    }
    if (s.tileSize < 8 || s.cellSize <= 0 || s.cellHeight <= 0) {
        Log::Error("Navmesh: tiles of " + std::to_string(s.tileSize) + " cells or cells of no size cannot be built");
        return false;
    }
    settings_ = s;
    geometry_ = geometry;
    shares_ = Share(geometry_);
    if (shares_.size() > size_t(kMaxTiles)) {
        Log::Error("Navmesh: the floor needs " + std::to_string(shares_.size()) + " tiles, more than " +
                   std::to_string(kMaxTiles) + " (too large for its cell size)");
        Clear();
        return false;
    }
    // The zeroed origin puts the corner of tile (0, 0) at the world origin, which Share and
    // BuildTile also assume.
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = TileWidth(s);
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxTilePolygons;
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    // The mesh must be initialised before the query, which is bound to it and sizes its node pool
    // here.
    if (!mesh_ || dtStatusFailed(mesh_->init(&params)) || !query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxSearchNodes))) {
        Log::Error("Navmesh: Detour could not start the mesh or its queries");
        Clear();
        return false;
    }
    for (const auto& entry : shares_) pending_.push_back(entry.first);
    return true;
}

// Queues only the difference to what is built. False means nothing was changed and the caller
// needs Start: there is no mesh yet, the settings differ or the floor needs too many tiles.
bool NavMesh::Update(const NavGeometry& geometry, const NavMeshSettings& s)
{
    if (!mesh_ || !(s == settings_)) return false;
    std::map<TileKey, TileShare> shares = Share(geometry);
    if (shares.size() > size_t(kMaxTiles)) return false;
    geometry_ = geometry;
    shares_ = std::move(shares);
    // Unfinished work can be thrown away because built_ records only processed tiles, so the
    // comparison below finds the rest again.
    pending_.clear();
    for (const auto& [key, share] : shares_)
        if (auto it = built_.find(key); it == built_.end() || it->second != share.fingerprint) pending_.push_back(key);
    // Tiles that lost their floor are queued too; BuildNextTile finds no share for them and
    // removes them. The two loops cannot queue the same key.
    for (const auto& [key, fingerprint] : built_)
        if (!shares_.count(key)) pending_.push_back(key);
    return true;
}

// Returns false only when the queue was already empty, so the call that handles the last tile
// still returns true.
bool NavMesh::BuildNextTile()
{
    if (pending_.empty()) return false;
    const TileKey key = pending_.front();
    pending_.pop_front();
    if (auto it = shares_.find(key); it != shares_.end()) {
        BuildTile(key, it->second);
        // Recorded even if no polygons came out, so a tile with nothing walkable is not queued
        // again while its triangles stay the same.
        built_[key] = it->second.fingerprint;
    } else {
        DropTile(key);
        built_.erase(key);
    }
    return true;
}

// The distance is checked per axis, as a box: a point off by nearly maxDistance in x, y and z at
// once is still accepted.
std::optional<NavLocation> NavMesh::Nearest(const Vec3& point, float maxDistance) const
{
    if (!query_) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    const float center[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon is a success to Detour, so the reference has to be checked as well.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    Vec3 found(nearest[0], nearest[1], nearest[2]);
    // Detour may answer with a polygon that only touches the search box and whose
    // nearest point lies outside it.
    Vec3 off = glm::abs(found - point);
    // Lets through points on the box's edge that rounding put just outside.
    const float slack = 1e-3f;
    if (off.x > maxDistance + slack || off.y > maxDistance + slack || off.z > maxDistance + slack) return std::nullopt;
    return NavLocation{found, std::uint64_t(ref)};
}

// Snaps both ends to the mesh, finds the corridor of polygons between them and pulls it tight into
// corner points. The path begins at the snapped start, not at `from`, and is empty when either end
// has no mesh within `snap`.
std::vector<Vec3> NavMesh::FindPath(const Vec3& from, const Vec3& to, float snap) const
{
    // Caps both the corridor and the corners; a longer route comes back cut short, not as a
    // failure.
    constexpr int kMaxPolygons = 256;
    auto start = Nearest(from, snap);
    auto end = Nearest(to, snap);
    if (!start || !end) return {};
    dtPolyRef corridor[kMaxPolygons];
    int polygons = 0;
    const float a[3] = {start->position.x, start->position.y, start->position.z};
    float b[3] = {end->position.x, end->position.y, end->position.z};
    // An unreachable goal is no failure here: Detour returns the corridor that gets nearest to it.
    if (dtStatusFailed(query_->findPath(dtPolyRef(start->polygon), dtPolyRef(end->polygon), a, b, filter_.get(), corridor, &polygons,
                                        kMaxPolygons)) ||
        polygons == 0)
        return {};
    // A partial corridor ends short of the goal: walk to its nearest point instead.
    if (corridor[polygons - 1] != dtPolyRef(end->polygon)) query_->closestPointOnPoly(corridor[polygons - 1], b, b, nullptr);
    float corners[kMaxPolygons * 3];
    int count = 0;
    // Only turning points and the two ends are returned, so a route across a single polygon is
    // just its start and end.
    if (dtStatusFailed(query_->findStraightPath(a, b, corridor, polygons, corners, nullptr, nullptr, &count, kMaxPolygons))) return {};
    std::vector<Vec3> path;
    path.reserve(size_t(count));
    for (int i = 0; i < count; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return path;
}

}  // namespace engine
