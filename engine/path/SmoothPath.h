#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// How a position along a path is counted: in distance from its start, or as the
// share of its length (0 at the start, 1 at the end).
enum class PositionUnits { Distance, Normalized };

// A smooth curve through authored waypoints (a centripetal Catmull-Rom spline, so it
// passes through every waypoint without loops or cusps). Waypoints are local to this
// object: moving or turning the object carries the whole path along. Distances are
// in the path's own units, which are world metres while the object is unscaled.
// The arc-length table is built on first use and rebuilt when the waypoints change.
class SmoothPath : public Component {
public:
    std::vector<Vec3> waypoints;   // authored, local to this object

    float PathLength() const;

    // Positions and directions are in world space. Distances are clamped to the path.
    Vec3 EvaluatePositionAtDistance(float distance) const;
    Vec3 EvaluateTangentAtDistance(float distance) const;       // unit length
    Quat EvaluateOrientationAtDistance(float distance) const;   // forward along the path, up as the object's up
    Vec3 EvaluatePosition(float position, PositionUnits units) const;
    Quat EvaluateOrientation(float position, PositionUnits units) const;

    float ToDistance(float position, PositionUnits units) const;
    float FromDistance(float distance, PositionUnits units) const;
    // Clamped to the path's start and end in the given units.
    float ClampPosition(float position, PositionUnits units) const;

    Vec3 EvaluateLocalPositionAtDistance(float distance) const;

private:
    // One segment between two waypoints as a cubic in u = 0..1: a u^3 + b u^2 + c u + d.
    struct Segment {
        Vec3 a, b, c, d;
        Vec3 At(float u) const { return ((a * u + b) * u + c) * u + d; }
        Vec3 Slope(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
    };
    struct CurvePoint {
        int segment;
        float u;
    };

    void Rebuild() const;
    CurvePoint Locate(float distance) const;

    mutable std::vector<Vec3> builtFrom_;
    mutable bool built_ = false;
    mutable std::vector<Segment> segments_;
    // Cumulative length at each sample: kSamples per segment plus the end.
    mutable std::vector<float> lengths_;
};

}  // namespace engine
