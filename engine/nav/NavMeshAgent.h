#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

struct dtCrowdAgent;

namespace engine {

class NavMeshSystem;

// Walks its object over the navmesh as one of the crowd. While live it is in the crowd:
// switched on off the mesh it snaps to the nearest point of it; switched off it leaves
// the crowd and forgets its destination. Each frame it writes its object's position
// between the crowd's last two steps (and turns it toward where it is heading); game code that moves the object
// meanwhile puts it down at the new place, still bound for its destination.
//
// The fields may be changed at any time; the crowd hears of them before it next moves.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;             // top speed, units per second
    float angularSpeed = 120.0f;    // degrees per second, turning toward its velocity
    float acceleration = 8.0f;      // units per second squared, speeding up and braking
    float stoppingDistance = 0.0f;  // brakes once the rest of the way is this short
    float radius = 0.5f;            // how close others come (walls keep the mesh's radius)
    float height = 2.0f;
    bool updateRotation = true;
    bool isStopped = false;         // brakes and holds still, keeping its destination
    // Steers round other agents and the mesh's edges ahead. Off, it keeps to its path
    // (still never overlapping others): for agents that queue up behind each other,
    // whom avoidance would hold back from a place just short of a standing agent.
    bool obstacleAvoidance = true;

    // Sets out for `target` (the nearest point of the mesh to it). Asking again for the
    // same point, as callers do every frame, keeps the plan it has. False when the agent
    // is not live or the point is farther than the system's snap distance from the mesh.
    bool SetDestination(const Vec3& target);
    // The destination asked for last, or the agent's own position when it has none.
    Vec3 destination() const;
    // Along the path to the destination; 0 without one, infinite while it is unknown
    // (the path is still being planned or the agent is off the mesh).
    float remainingDistance() const;
    Vec3 velocity() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Puts the agent down at the mesh's nearest point to `point` at once, still bound
    // for its destination. False (and nothing moves) when no mesh is near `point`.
    bool Warp(const Vec3& point);
    // One frame of turning on the spot toward `point` at `angularSpeed`. The agent turns
    // only toward where it walks, so one that has stopped may face anywhere; this turns
    // it to what it came for.
    void TurnToward(const Vec3& point, float dt);

    ~NavMeshAgent() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    void LeaveCrowd();
    bool Join();
    void Forward();
    // The mesh has new tiles: the destination may be nearer or the way shorter now.
    void MeshChanged();
    void BeforeCrowdStep();
    void AfterCrowdStep();
    // Each frame: where it is between the last two crowd steps (`blend` 0..1), turning as it goes.
    void Place(float blend, float dt);
    // Braking, or standing with nowhere to go, it steers round no one (the others still
    // steer round it): it holds its place, and the crowd is spared its avoidance sampling.
    bool Avoids() const;
    void ApplyShape();
    void Turn(const Vec3& heading, float dt);
    float StopWithin(const dtCrowdAgent& crowdAgent) const;

    NavMeshSystem* system_ = nullptr;   // while live
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool forwardPending_ = false;       // the crowd has not heard of the destination yet
    bool arrived_ = false;
    bool braking_ = false;              // asked the crowd to stop (arrived or isStopped)
    bool complained_ = false;           // said once that it is off the mesh
    Vec3 destination_{0};
    Vec3 target_{0};                    // the destination on the mesh
    Vec3 placedAt_{0};                  // where it last put its object
    Vec3 stepFrom_{0}, stepTo_{0};      // the crowd's position before and after its last step
    Vec4 appliedShape_{-1};             // speed, acceleration, radius, height the crowd has
    bool appliedAvoidance_ = true;      // whether the crowd steers it round the others
};

}  // namespace engine
