#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace autopilot {

class FloorMap;
class Stick;

// Walks the figure somewhere the way a player would: along the shortest way on the
// navmesh, steering toward each corner in turn, planning again when the goal moves, when
// it has not come closer for a while, or every few seconds.
class Walker {
public:
    explicit Walker(const FloorMap& map) : map_(map) {}

    // One frame of walking from `at` toward `goal`; true (and the finger lifted) once
    // within `tolerance` of it.
    bool Toward(const engine::Vec3& at, const engine::Vec3& goal, float tolerance, Stick& stick);
    // Straight at `goal`, whatever stands between (into a machine's zone, against its wall).
    static void Push(const engine::Vec3& at, const engine::Vec3& goal, Stick& stick);
    // Forgets the way planned (a new errand).
    void Reset();
    // Game seconds without coming closer to the goal.
    double stuckSeconds() const { return stuck_; }

private:
    void Plan(const engine::Vec3& at, const engine::Vec3& goal);

    const FloorMap& map_;
    std::vector<engine::Vec3> corners_;
    size_t next_ = 0;
    engine::Vec3 goal_{1e9f};
    double sincePlan_ = 0;
    double stuck_ = 0;
    float closest_ = 1e9f;
};

}  // namespace autopilot
