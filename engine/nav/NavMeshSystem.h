#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/systems/System.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class Scene;

// Navigation for the running scene: the navmesh and the crowd that moves every live
// NavMeshAgent over it, after the frame step. The crowd steps at its own steady rate,
// not once a frame: a frame of 1/150 s would pay three times the planning and avoidance
// for no better walking. Agents are placed every frame, between the crowd's steps.
//
// The mesh is built whole when first needed, from the scene's live surfaces (floors),
// obstacles and static solid colliders (no rigid body, not a trigger) on the layers in
// `obstacleLayers`. After a NavMeshSurface or a NavMeshObstacle comes or goes, the tiles
// whose share of the scene changed are built again, one each frame, so an area opening
// costs no long frame; the crowd walks on meanwhile. A collider that comes or goes by
// itself does not rebuild it: call Rebuild() (whole, at once) after changing such a scene.
class NavMeshSystem : public System {
public:
    Order order() const override { return Order::Navigation; }
    NavMeshSettings settings;     // used by the next build
    float snapDistance = 5.0f;    // how far off the mesh an agent or a destination may be
    double stepSeconds = 0.04;    // game time of one crowd step (agents are placed between two steps every frame)
    // The layers whose static colliders stand in the agents' way (bit n = layer n; used
    // by the next build): a wall meant for other bodies alone is left out of the mesh.
    int obstacleLayers = Physics::AllLayers;

    NavMeshSystem();
    ~NavMeshSystem() override;

    // Builds the whole mesh from the current scene now. False when it has nothing walkable.
    bool Rebuild();
    void MarkDirty()
    {
        meshDirty_ = true;
        lookedForFloor_ = false;
    }
    // The mesh as it stands (built first if there was none; after a surface or an obstacle
    // changed, the tiles to build again are queued).
    const NavMesh& mesh();
    // The point of the mesh nearest to `point`, at most `maxDistance` away along each axis.
    std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance);

    int crowdAgentCount() const;
    // Crowd steps taken so far (for tests and benchmarks).
    long crowdSteps() const { return crowdSteps_; }

    void AfterUpdate() override;
    void Shutdown() override;
    // The next scene builds its own mesh.
    void SceneUnloaded() override;

    static NavGeometry CollectGeometry(const Scene& scene, int obstacleLayers = Physics::AllLayers);

private:
    friend class NavMeshAgent;
    struct FreeCrowd {
        void operator()(dtCrowd* c) const;
    };
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void EnsureMesh();
    void DropCrowd();
    // A fresh crowd on the current mesh; every agent joins it again where it stands.
    void RestartCrowd();
    dtCrowd* crowd() const { return crowd_.get(); }

    NavMesh mesh_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    int crowdCapacity_ = 0;
    bool meshDirty_ = true;
    bool lookedForFloor_ = false;   // for a first mesh, since the last change, and found none
    long crowdSteps_ = 0;
    double lag_ = 0;   // game time the crowd has still to step (negative: it is ahead)
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
