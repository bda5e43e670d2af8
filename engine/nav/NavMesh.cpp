#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t), "polygon references must fit NavLocation::polygon");

constexpr unsigned short kWalkFlag = 1;   // polygons with no flags never pass a query filter
constexpr int kMaxSearchNodes = 2048;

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

template <class T, void (*Release)(T*)> struct Releaser {
    void operator()(T* p) const { Release(p); }
};
template <class T, void (*Release)(T*)> using Owned = std::unique_ptr<T, Releaser<T, Release>>;

// Walkable where flat enough (floors only); obstacles block whatever they cover.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlope)
{
    const float minUp = std::cos(maxSlope * Math::Deg2Rad);
    const auto& v = g.vertices();
    const auto& t = g.triangles();
    std::vector<unsigned char> areas(g.isFloor().size(), RC_NULL_AREA);
    for (size_t i = 0; i < areas.size(); ++i) {
        if (!g.isFloor()[i]) continue;
        auto at = [&](int k) { return Vec3(v[size_t(3 * k)], v[size_t(3 * k + 1)], v[size_t(3 * k + 2)]); };
        Vec3 a = at(t[3 * i]), b = at(t[3 * i + 1]), c = at(t[3 * i + 2]);
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len > 0 && n.y >= minUp * len) areas[i] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

void NavMesh::Free::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::Free::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) { filter_->setIncludeFlags(kWalkFlag); }
NavMesh::~NavMesh() = default;

void NavMesh::Clear()
{
    query_.reset();
    mesh_.reset();
}

int NavMesh::polygonCount() const
{
    if (!mesh_) return 0;
    const dtNavMesh& m = *mesh_;
    int count = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = m.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& s)
{
    Clear();
    if (!geometry.hasFloor()) {
        Log::Error("Navmesh: no floor to build on");
        return false;
    }
    RecastLog ctx;
    const float* verts = geometry.vertices().data();
    const int vertCount = int(geometry.vertices().size() / 3);
    const int triCount = int(geometry.isFloor().size());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // Span tops round up to whole cells above the grid's base: put the first floor's top
    // a hair under a cell boundary so it rounds onto itself.
    const float top = geometry.floorTop();
    cfg.bmin[1] = top - (std::ceil((top - cfg.bmin[1]) / cfg.ch) + 1.0f) * cfg.ch + 0.01f * cfg.ch;
    cfg.bmax[1] += cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::vector<unsigned char> areas = TriangleAreas(geometry, s.maxSlope);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts, vertCount, geometry.triangles().data(), areas.data(), triCount, *solid,
                              cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open) || !rcBuildDistanceField(&ctx, *open) ||
        !rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;
    solid.reset();

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !polys || !detail ||
        !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return false;
    if (polys->npolys == 0) {
        Log::Error("Navmesh: nothing walkable (the floor is too small, too steep or covered by obstacles)");
        return false;
    }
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
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navmesh: Detour could not pack the mesh (too many vertices for one tile?)");
        return false;
    }
    std::unique_ptr<dtNavMesh, Free> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);   // the mesh takes the data only once it has loaded it
        Log::Error("Navmesh: Detour could not load the mesh");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, Free> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
        Log::Error("Navmesh: Detour could not start its queries");
        return false;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    return true;
}

std::optional<NavLocation> NavMesh::Nearest(const Vec3& point, float maxDistance) const
{
    if (!query_) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    const float center[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    Vec3 found(nearest[0], nearest[1], nearest[2]);
    // Detour may answer with a polygon that only touches the search box and whose
    // nearest point lies outside it.
    Vec3 off = glm::abs(found - point);
    const float slack = 1e-3f;
    if (off.x > maxDistance + slack || off.y > maxDistance + slack || off.z > maxDistance + slack) return std::nullopt;
    return NavLocation{found, std::uint64_t(ref)};
}

std::vector<Vec3> NavMesh::FindPath(const Vec3& from, const Vec3& to, float snap) const
{
    constexpr int kMaxPolygons = 256;
    auto start = Nearest(from, snap);
    auto end = Nearest(to, snap);
    if (!start || !end) return {};
    dtPolyRef corridor[kMaxPolygons];
    int polygons = 0;
    const float a[3] = {start->position.x, start->position.y, start->position.z};
    float b[3] = {end->position.x, end->position.y, end->position.z};
    if (dtStatusFailed(query_->findPath(dtPolyRef(start->polygon), dtPolyRef(end->polygon), a, b, filter_.get(), corridor, &polygons,
                                        kMaxPolygons)) ||
        polygons == 0)
        return {};
    // A partial corridor ends short of the goal: walk to its nearest point instead.
    if (corridor[polygons - 1] != dtPolyRef(end->polygon)) query_->closestPointOnPoly(corridor[polygons - 1], b, b, nullptr);
    float corners[kMaxPolygons * 3];
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(a, b, corridor, polygons, corners, nullptr, nullptr, &count, kMaxPolygons))) return {};
    std::vector<Vec3> path;
    path.reserve(size_t(count));
    for (int i = 0; i < count; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return path;
}

}  // namespace engine
