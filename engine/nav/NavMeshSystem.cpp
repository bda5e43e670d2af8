#include "engine/nav/NavMeshSystem.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/systems/Systems.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr int kMinCrowdCapacity = 64;
constexpr float kMaxAgentRadius = 2.0f;
constexpr double kSlack = 1e-7;
}  // namespace

void NavMeshSystem::FreeCrowd::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavMeshSystem::NavMeshSystem() = default;
NavMeshSystem::~NavMeshSystem() = default;

NavGeometry NavMeshSystem::CollectGeometry(const Scene& scene, int obstacleLayers)
{
    NavGeometry g;
    for (NavMeshSurface* s : scene.FindObjectsOfType<NavMeshSurface>()) {
        if (!s->isActiveAndEnabled()) continue;
        auto* box = s->GetComponent<BoxCollider>();
        g.AddFloor(box && box->isActiveAndEnabled() ? box->worldBox() : s->worldBox());
    }
    for (NavMeshObstacle* o : scene.FindObjectsOfType<NavMeshObstacle>())
        if (o->isActiveAndEnabled()) g.AddObstacle(o->worldBox());
    // Static solid colliders stand in the way (a floor's own collider, flush with the
    // floor, blocks nothing). Anything on a body moves and is not part of the mesh.
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
        const int layer = c->gameObject().layer;
        if (layer >= 0 && layer < Physics::LayerCount && !(unsigned(obstacleLayers) & (1u << unsigned(layer)))) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            g.AddObstacle(box->worldBox());
        } else {
            const Bounds b = c->bounds();
            g.AddObstacle({b.center, Quat(1, 0, 0, 0), b.extents});
        }
    }
    return g;
}

bool NavMeshSystem::Rebuild()
{
    meshDirty_ = false;
    DropCrowd();   // it runs on the old mesh
    const Scene& scene = Systems::current().scene();
    NavGeometry geometry = CollectGeometry(scene, obstacleLayers);
    bool built = false;
    if (!geometry.hasFloor()) {
        mesh_.Clear();
        Log::Error("Navmesh: scene '" + scene.name + "' has no live NavMeshSurface, so its agents cannot move");
    } else if (!(built = mesh_.Build(geometry, settings))) {
        Log::Error("Navmesh: scene '" + scene.name + "' has no walkable navmesh, so its agents cannot move");
    }
    RestartCrowd();
    return built;
}

void NavMeshSystem::EnsureMesh()
{
    if (!meshDirty_) return;
    if (!mesh_.isBuilt()) {
        Rebuild();
        return;
    }
    // A change to a built mesh: only the tiles it touched are built again, one a frame,
    // while agents go on walking over the rest (and the old form of those tiles).
    NavGeometry geometry = CollectGeometry(Systems::current().scene(), obstacleLayers);
    if (!geometry.hasFloor() || !mesh_.Update(geometry, settings)) {
        Rebuild();
        return;
    }
    meshDirty_ = false;
}

const NavMesh& NavMeshSystem::mesh()
{
    EnsureMesh();
    return mesh_;
}

std::optional<Vec3> NavMeshSystem::NearestPoint(const Vec3& point, float maxDistance)
{
    auto at = mesh().Nearest(point, maxDistance);
    if (!at) return std::nullopt;
    return at->position;
}

void NavMeshSystem::DropCrowd()
{
    for (NavMeshAgent* a : agents_) a->LeaveCrowd();
    crowd_.reset();
    crowdCapacity_ = 0;
}

void NavMeshSystem::RestartCrowd()
{
    DropCrowd();
    if (!mesh_.isBuilt()) return;
    const int capacity = std::max(kMinCrowdCapacity, int(agents_.size()) * 2);
    std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, std::max(kMaxAgentRadius, settings.agentRadius), mesh_.detourMesh())) {
        Log::Error("Navmesh: the crowd could not start");
        return;
    }
    dtCrowd& c = *crowd;
    dtQueryFilter* filter = c.getEditableFilter(0);
    filter->setIncludeFlags(mesh_.filter().getIncludeFlags());
    // Far fewer velocity samples than the library's default (a third of the crowd's cost
    // in the bench) and still smooth enough for walkers in a factory.
    dtObstacleAvoidanceParams avoidance = *c.getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    c.setObstacleAvoidanceParams(0, &avoidance);
    crowd_ = std::move(crowd);
    crowdCapacity_ = capacity;
}

int NavMeshSystem::crowdAgentCount() const
{
    return int(std::count_if(agents_.begin(), agents_.end(), [](NavMeshAgent* a) { return a->isOnNavMesh(); }));
}

void NavMeshSystem::Add(NavMeshAgent& agent)
{
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMeshSystem::Remove(NavMeshAgent& agent)
{
    agent.LeaveCrowd();
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavMeshSystem::AfterUpdate()
{
    if (meshDirty_) {
        if (!agents_.empty() || mesh_.isBuilt()) {
            EnsureMesh();   // a frame that looks over the scene for a change builds no tile as well
        } else if (!lookedForFloor_) {
            // No agent yet: the scene's first mesh is built once it has a floor, with the
            // rest of its start, rather than in the middle of play when the first one comes.
            lookedForFloor_ = true;
            if (CollectGeometry(Systems::current().scene(), obstacleLayers).hasFloor()) Rebuild();
        }
    } else if (mesh_.BuildNextTile() && mesh_.pendingTiles() == 0) {
        for (NavMeshAgent* a : agents_) a->MeshChanged();
    }
    if (agents_.empty()) return;
    // The crowd has a fixed size: start a larger one (every agent rejoins where it stands).
    if (crowd_ && int(agents_.size()) > crowdCapacity_) RestartCrowd();
    if (!crowd_) return;
    const double dt = Time::deltaTimeAsDouble();
    if (dt <= 0) return;
    // The crowd runs up to one step ahead of game time; each frame its agents stand where
    // they are at that game time, between the crowd's last two positions.
    const double step = std::max(stepSeconds, 1e-3);
    lag_ += dt;
    while (lag_ > kSlack) {
        for (NavMeshAgent* a : agents_) a->BeforeCrowdStep();
        crowd_->update(float(step), nullptr);
        for (NavMeshAgent* a : agents_) a->AfterCrowdStep();
        lag_ -= step;
        ++crowdSteps_;
    }
    const float blend = float(std::clamp(1.0 + lag_ / step, 0.0, 1.0));
    for (NavMeshAgent* a : agents_) a->Place(blend, float(dt));
}

void NavMeshSystem::Shutdown()
{
    DropCrowd();
    mesh_.Clear();
    MarkDirty();
    lag_ = 0;
}

void NavMeshSystem::SceneUnloaded() { Shutdown(); }

}  // namespace engine
