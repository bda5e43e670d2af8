#include "autopilot/Walker.h"

#include "autopilot/FloorMap.h"
#include "autopilot/Stick.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

namespace autopilot {

namespace {
constexpr float kCornerReach = 0.45f;    // close enough to a corner to head for the next
constexpr double kReplanEvery = 2.0;     // game seconds
constexpr double kStuckReplan = 0.8;     // game seconds without progress before planning again

engine::Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }
}  // namespace

void Walker::Reset()
{
    corners_.clear();
    next_ = 0;
    goal_ = engine::Vec3(1e9f);
    stuck_ = 0;
    closest_ = 1e9f;
}

void Walker::Plan(const engine::Vec3& at, const engine::Vec3& goal)
{
    corners_ = map_.Path(at, goal);
    next_ = corners_.size() > 1 ? 1 : 0;   // the first corner is where the figure stands
    sincePlan_ = 0;
}

void Walker::Push(const engine::Vec3& at, const engine::Vec3& goal, Stick& stick) { stick.Steer(Flat(goal - at)); }

bool Walker::Toward(const engine::Vec3& at, const engine::Vec3& goal, float tolerance, Stick& stick)
{
    const float left = engine::Math::Magnitude(Flat(goal - at));
    if (left <= tolerance) {
        stick.Release();
        return true;
    }
    const double dt = engine::Time::deltaTimeAsDouble();
    sincePlan_ += dt;
    if (left < closest_ - 0.05f) {
        closest_ = left;
        stuck_ = 0;
    } else {
        stuck_ += dt;
    }
    if (engine::Math::Magnitude(Flat(goal - goal_)) > 0.3f) {
        goal_ = goal;
        closest_ = left;
        stuck_ = 0;
        Plan(at, goal);
    } else if (sincePlan_ > kReplanEvery || (stuck_ > kStuckReplan && sincePlan_ > kStuckReplan)) {
        Plan(at, goal);
    }
    while (next_ + 1 < corners_.size() && engine::Math::Magnitude(Flat(corners_[next_] - at)) < kCornerReach) ++next_;
    // Off the mesh, or at the mesh's nearest point to a goal inside a machine: straight on.
    const bool onPath = next_ < corners_.size() && engine::Math::Magnitude(Flat(corners_[next_] - at)) > 0.15f;
    stick.Steer(Flat((onPath ? corners_[next_] : goal) - at));
    return false;
}

}  // namespace autopilot
