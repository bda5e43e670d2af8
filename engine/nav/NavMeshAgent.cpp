/*
 * Moves one object as a member of a Detour crowd, passing requests from the object to the crowd
 * and positions back. NavMeshSystem drives each crowd step: BeforeCrowdStep() joins the crowd if
 * needed and hands over a waiting destination, the crowd updates, then AfterCrowdStep() records
 * the new position and decides on arrival. Place() runs once a frame and writes a blend of the
 * last two recorded positions to the transform. Requests survive leaving the crowd:
 * forwardPending_ marks a destination that Forward() has still to hand over. crowdIndex_ is
 * negative outside the crowd, so isOnNavMesh() must hold before it is used to reach the crowd.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/log/Log.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/Systems.h"

namespace engine {

namespace {

constexpr float kSameDestination = 0.01f;   // closer than this, a new destination is the old one
constexpr float kArrival = 0.05f;           // arrived, even with no stopping distance
constexpr float kMovedAway = 1e-3f;         // the object was moved by someone else
constexpr float kTurnMinSpeed = 0.05f;      // slower than this, it keeps facing where it faced
constexpr int kMaxPathPoints = 256;

Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

// `avoid`: steers round the others (it has somewhere to go and avoidance on).
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool avoid)
{
    // Zeroing also picks filter 0 and avoidance set 0, the two that NavMeshSystem::RestartCrowd()
    // configures.
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // Both ranges grow with the radius: 0.5 gives 6 units for neighbours and 15 for path
    // shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    // No separation push: agents standing in line or at a machine stay where they were sent.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoid) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return p;
}

float PolylineLength(Vec3 from, const float* points, int count)
{
    float length = 0;
    for (int i = 0; i < count; ++i) {
        Vec3 p = ToVec3(&points[3 * i]);
        length += Math::Distance(from, p);
        from = p;
    }
    return length;
}

// The rest of the way through the crowd's next few corners; false when the path goes
// on beyond them.
bool RestThroughCorners(const dtCrowdAgent& ag, float& length)
{
    if (ag.ncorners == 0) {
        length = Math::Distance(ToVec3(ag.npos), ToVec3(ag.corridor.getTarget()));
        return true;
    }
    length = PolylineLength(ToVec3(ag.npos), ag.cornerVerts, ag.ncorners);
    // Only a last corner flagged as the path's end makes the length complete; otherwise it covers
    // just the near part, and braking on it would stop the agent too early.
    return (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace

float NavMeshAgent::StopWithin(const dtCrowdAgent& ag) const
{
    // The crowd slows down onto the destination itself; short of it, braking starts early
    // enough to come to rest at the stopping distance.
    if (stoppingDistance <= kArrival) return kArrival;
    const float v = Math::Magnitude(ToVec3(ag.vel));
    // Braking from speed v takes v²/2a: at 3.5 with acceleration 8 that is about 0.77, so a
    // stopping distance of 1 starts the braking at about 1.77. Zero acceleration skips the
    // division.
    return stoppingDistance + (acceleration > 0 ? v * v / (2.0f * acceleration) : 0.0f);
}

NavMeshAgent::~NavMeshAgent()
{
    if (system_) system_->Remove(*this);
}

void NavMeshAgent::OnEnable()
{
    system_ = &Systems::current().get<NavMeshSystem>();
    system_->Add(*this);
    complained_ = false;
}

void NavMeshAgent::OnDisable()
{
    // Remove() goes through LeaveCrowd(), which still needs system_ and sets forwardPending_ again
    // when there is a destination, so the pointer and the flags are cleared after it.
    if (system_) system_->Remove(*this);
    system_ = nullptr;
    hasDestination_ = forwardPending_ = arrived_ = braking_ = false;
}

bool NavMeshAgent::SetDestination(const Vec3& target)
{
    if (!system_) return false;
    if (hasDestination_ && Math::Distance(target, destination_) <= kSameDestination) return true;
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    forwardPending_ = true;
    // Forward() drops the destination when no mesh is near it and no tile is waiting, hence the
    // flag as result. Off the mesh or stopped, the request waits for BeforeCrowdStep() and the
    // result is true before the point has been looked up.
    if (isOnNavMesh() && !isStopped) Forward();
    return hasDestination_;
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

bool NavMeshAgent::pathPending() const
{
    if (!hasDestination_ || arrived_) return false;
    if (!isOnNavMesh() || forwardPending_) return true;
    const unsigned char state = system_->crowd()->getAgent(crowdIndex_)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const
{
    if (!hasDestination_ || arrived_ || !isOnNavMesh() || pathPending()) return false;
    // Braking replaces the crowd's target with a velocity request, so the target state alone would
    // no longer show a path.
    return braking_ || system_->crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::remainingDistance() const
{
    if (!hasDestination_) return 0.0f;
    if (pathPending()) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent& ag = *system_->crowd()->getAgent(crowdIndex_);
    Vec3 from = ToVec3(ag.npos);
    // After arrival the crowd follows a velocity request, not a path, so the straight line to
    // target_ is measured.
    if (arrived_) return Math::Distance(from, target_);
    const dtPathCorridor& path = ag.corridor;
    float points[kMaxPathPoints * 3];
    int count = 0;
    if (dtStatusFailed(system_->mesh_.query()->findStraightPath(ag.npos, path.getTarget(), path.getPath(),
                                                                 path.getPathCount(), points, nullptr, nullptr,
                                                                 &count, kMaxPathPoints)))
        return Math::Distance(from, ToVec3(path.getTarget()));
    return PolylineLength(from, points, count);
}

Vec3 NavMeshAgent::velocity() const
{
    return isOnNavMesh() ? ToVec3(system_->crowd()->getAgent(crowdIndex_)->vel) : Vec3(0);
}

bool NavMeshAgent::Warp(const Vec3& point)
{
    if (!system_) return false;
    // NearestPoint() brings the mesh up to date first and may drop the crowd on the way. Join()
    // and Forward() read mesh_ directly, as they also run inside a crowd step, where a rebuild
    // would destroy the crowd in use.
    auto at = system_->NearestPoint(point, system_->snapDistance);
    if (!at) return false;
    LeaveCrowd();
    transform().SetPosition(*at);   // it joins the crowd here before the crowd next moves
    return true;
}

void NavMeshAgent::LeaveCrowd()
{
    if (!isOnNavMesh()) return;
    // The crowd must still exist here, which is why DropCrowd() calls this on its agents before
    // freeing it.
    system_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    braking_ = false;
    if (hasDestination_) {
        // An agent that had arrived sets out again after rejoining, since it may be put down
        // elsewhere.
        arrived_ = false;
        forwardPending_ = true;
    }
}

bool NavMeshAgent::Join()
{
    const NavMesh& mesh = system_->mesh_;
    const Vec3 here = transform().position();
    auto at = mesh.Nearest(here, system_->snapDistance);
    if (!at) {
        // A tile still waiting to be built may be the one it stands on: no complaint yet.
        if (!complained_ && mesh.isBuilt() && mesh.pendingTiles() == 0) {
            char where[96];
            std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", here.x, here.y, here.z);
            Log::Error("NavMeshAgent on '" + name() + "': no navmesh within " + std::to_string(system_->snapDistance) +
                       " of " + where + "; it stays put");
        }
        if (mesh.pendingTiles() == 0) complained_ = true;
        return false;
    }
    const dtCrowdAgentParams params = ParamsOf(*this, Avoids());
    const int index = system_->crowd()->addAgent(&at->position.x, &params);
    // The crowd is full; BeforeCrowdStep() tries again at the next step.
    if (index < 0) return false;
    crowdIndex_ = index;
    complained_ = false;
    appliedShape_ = Vec4(speed, acceleration, radius, height);
    appliedAvoidance_ = Avoids();
    transform().SetPosition(at->position);
    // Read back rather than copied, so that any rounding in the transform is not taken for a move
    // by game code.
    placedAt_ = transform().position();
    // Both ends start equal, or Place() would blend from where the agent stood before joining.
    stepFrom_ = stepTo_ = at->position;
    return true;
}

bool NavMeshAgent::Avoids() const { return obstacleAvoidance && hasDestination_ && !braking_; }

void NavMeshAgent::ApplyShape()
{
    const Vec4 shape(speed, acceleration, radius, height);
    if (shape == appliedShape_ && Avoids() == appliedAvoidance_) return;
    appliedShape_ = shape;
    appliedAvoidance_ = Avoids();
    const dtCrowdAgentParams params = ParamsOf(*this, appliedAvoidance_);
    system_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::Forward()
{
    forwardPending_ = false;
    auto at = system_->mesh_.Nearest(destination_, system_->snapDistance);
    if (!at) {
        // Stops the agent from walking on to its previous target.
        system_->crowd()->resetMoveTarget(crowdIndex_);
        // The destination's tile may still be waiting to be built: ask again next step.
        if (system_->mesh_.pendingTiles() > 0) forwardPending_ = true;
        else hasDestination_ = false;
        return;
    }
    target_ = at->position;
    arrived_ = braking_ = false;
    system_->crowd()->requestMoveTarget(crowdIndex_, dtPolyRef(at->polygon), &target_.x);
}

void NavMeshAgent::MeshChanged()
{
    if (!hasDestination_) return;
    // Arrival is judged afresh because the nearest mesh point may have shifted; an agent still
    // close enough brakes again once its new path is valid.
    arrived_ = false;
    forwardPending_ = true;
}

void NavMeshAgent::BeforeCrowdStep()
{
    if (isOnNavMesh() && Math::Distance(transform().position(), placedAt_) > kMovedAway) LeaveCrowd();
    if (!isOnNavMesh() && !Join()) return;
    dtCrowd& crowd = *system_->crowd();
    if (isStopped) {
        if (!braking_) {
            const float still[3] = {0, 0, 0};
            // Sent once per stop, with braking_ as the guard against repeating it every step.
            crowd.requestMoveVelocity(crowdIndex_, still);
            braking_ = true;
        }
    } else {
        // An arrived agent has braking_ set too, but must stay where it is.
        if (braking_ && hasDestination_ && !arrived_) forwardPending_ = true;   // isStopped was lifted
        if (forwardPending_) Forward();
    }
    // Comes last because Forward() and the stop change hasDestination_ and braking_, which
    // Avoids() reads.
    ApplyShape();
}

void NavMeshAgent::AfterCrowdStep()
{
    if (!isOnNavMesh()) return;
    dtCrowd& crowd = *system_->crowd();
    const dtCrowdAgent& ag = *crowd.getAgent(crowdIndex_);
    float rest = 0;
    if (hasDestination_ && !arrived_ && !braking_ && ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
        RestThroughCorners(ag, rest) && rest <= StopWithin(ag)) {
        // Brake at its own acceleration rather than stop dead.
        const float still[3] = {0, 0, 0};
        crowd.requestMoveVelocity(crowdIndex_, still);
        arrived_ = braking_ = true;
    }
    // With several steps in one frame, only the last two positions remain for Place().
    stepFrom_ = stepTo_;
    stepTo_ = ToVec3(ag.npos);
}

void NavMeshAgent::Place(float blend, float dt)
{
    if (!isOnNavMesh()) return;
    // Moved by game code since: it is put down there at the next crowd step.
    if (Math::Distance(transform().position(), placedAt_) > kMovedAway) return;
    // With steps of 0.04 s and the crowd 0.03 s ahead, blend is 0.25: between x = 2.0 and 2.1 the
    // object stands at 2.025.
    const Vec3 at = stepFrom_ + (stepTo_ - stepFrom_) * blend;
    if (at != placedAt_) {
        transform().SetPosition(at);
        placedAt_ = transform().position();
    }
    if (updateRotation && dt > 0) Turn(ToVec3(system_->crowd()->getAgent(crowdIndex_)->vel), dt);
}

void NavMeshAgent::TurnToward(const Vec3& point, float dt)
{
    if (dt > 0) Turn(point - transform().position(), dt);
}

void NavMeshAgent::Turn(const Vec3& heading, float dt)
{
    // Height is dropped so the object stays upright on slopes.
    const Vec3 flat(heading.x, 0, heading.z);
    if (Math::Magnitude(flat) < kTurnMinSpeed) return;
    const Quat now = transform().rotation();
    const Quat want = Math::LookRotation(flat);
    const float angle = Math::Angle(now, want);
    if (angle < 1e-3f) return;
    const float step = angularSpeed * dt;
    // At 120 degrees per second and dt 0.02 the step is 2.4, so a 90 degree turn advances by a
    // fraction of about 0.027. A step that would reach or pass the goal lands exactly on it.
    transform().SetRotation(step >= angle ? want : Math::Slerp(now, want, step / angle));
}

}  // namespace engine
