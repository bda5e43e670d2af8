/*
 * Evaluates a spline by distance travelled. Rebuild turns the waypoints into cubic segments and a
 * table of cumulative chord lengths; Locate searches that table to turn a distance into a segment
 * and its parameter, and the evaluators read the cubic there. PathLength is what refreshes these
 * caches, so code that reads segments_ or lengths_ must call it first, as Locate does.
 */
#include "engine/path/SmoothPath.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Samples per segment for the arc-length table: enough that the length is exact to
// well under a millimetre on the short paths of a factory floor.
constexpr int kSamples = 64;
// Knot spacing floor, so repeated waypoints do not divide by zero.
constexpr float kMinKnot = 1e-4f;

// The square root of the distance is the centripetal knot step: points 4 apart give 2.
float Knot(const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::length(b - a)), kMinKnot); }
}  // namespace

void SmoothPath::Rebuild() const
{
    // This copy lets PathLength notice edits made directly to the public waypoints.
    builtFrom_ = waypoints;
    built_ = true;
    segments_.clear();
    lengths_.clear();
    const size_t n = waypoints.size();
    // Both tables stay empty here, which PathLength reads as length 0 and Locate as segment -1.
    if (n < 2) return;

    // The ends are continued by mirrored phantom points, so the curve starts and ends
    // heading straight at its neighbour.
    auto point = [&](long i) -> Vec3 {
        // With the first two waypoints at x = 0 and x = 3, the phantom point lies at x = -3.
        if (i < 0) return 2.0f * waypoints[0] - waypoints[1];
        if (i >= long(n)) return 2.0f * waypoints[n - 1] - waypoints[n - 2];
        return waypoints[size_t(i)];
    };
    for (long i = 0; i + 1 < long(n); ++i) {
        Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        float d01 = Knot(p0, p1), d12 = Knot(p1, p2), d23 = Knot(p2, p3);
        // Centripetal knots written as a cubic Hermite segment over u = 0..1.
        Vec3 m1 = d12 * ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12);
        // Each tangent is scaled by d12, since u runs over 0..1 across a knot interval of that
        // width.
        Vec3 m2 = d12 * ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23);
        // At u = 0 the cubic gives p1 with slope m1; at u = 1 the terms sum to p2 with slope m2,
        // so neighbouring segments meet.
        segments_.push_back({2.0f * p1 + m1 - 2.0f * p2 + m2, -3.0f * p1 - 2.0f * m1 + 3.0f * p2 - m2, m1, p1});
    }

    lengths_.reserve(segments_.size() * kSamples + 1);
    lengths_.push_back(0);
    float total = 0;
    Vec3 last = segments_[0].d;
    for (const Segment& s : segments_)
        for (int j = 1; j <= kSamples; ++j) {
            // j starts at 1 because sample 0 is the previous segment's end, already in the table.
            Vec3 p = s.At(float(j) / kSamples);
            total += glm::length(p - last);
            last = p;
            lengths_.push_back(total);
        }
}

float SmoothPath::PathLength() const
{
    if (!built_ || builtFrom_ != waypoints) Rebuild();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

SmoothPath::CurvePoint SmoothPath::Locate(float distance) const
{
    float length = PathLength();
    if (segments_.empty()) return {-1, 0};
    float d = std::clamp(distance, 0.0f, length);
    const int intervals = int(lengths_.size()) - 1;
    // Finds the last sample not beyond d. When d is the full length, upper_bound returns the end,
    // and the clamp below brings i back to the final interval.
    int i = int(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin()) - 1;
    i = std::clamp(i, 0, intervals - 1);
    float span = lengths_[size_t(i) + 1] - lengths_[size_t(i)];
    // Repeated waypoints can give an interval of no length; taking its far end avoids dividing by
    // zero.
    float f = span > 0 ? std::clamp((d - lengths_[size_t(i)]) / span, 0.0f, 1.0f) : 1.0f;
    // Interval 130 with f = 0.5 is segment 2 at u = 2.5 / 64.
    return {i / kSamples, (float(i % kSamples) + f) / kSamples};
}

Vec3 SmoothPath::EvaluateLocalPositionAtDistance(float distance) const
{
    CurvePoint at = Locate(distance);
    if (at.segment < 0) return waypoints.empty() ? Vec3(0) : waypoints[0];
    return segments_[size_t(at.segment)].At(at.u);
}

Vec3 SmoothPath::EvaluatePositionAtDistance(float distance) const
{
    return transform().TransformPoint(EvaluateLocalPositionAtDistance(distance));
}

Vec3 SmoothPath::EvaluateTangentAtDistance(float distance) const
{
    CurvePoint at = Locate(distance);
    Vec3 local = at.segment < 0 ? Vec3(0) : segments_[size_t(at.segment)].Slope(at.u);
    // A w of 0 keeps the object's translation out of the direction.
    Vec3 world = Vec3(transform().localToWorld() * Vec4(local, 0));
    // A path without segments, or a spot where the curve stands still, has no direction to
    // normalise, so the object's own forward stands in.
    return glm::length(world) > 1e-6f ? glm::normalize(world) : transform().forward();
}

Quat SmoothPath::EvaluateOrientationAtDistance(float distance) const
{
    return Math::LookRotation(EvaluateTangentAtDistance(distance), transform().up());
}

float SmoothPath::ToDistance(float position, PositionUnits units) const
{
    return units == PositionUnits::Normalized ? position * PathLength() : position;
}

float SmoothPath::FromDistance(float distance, PositionUnits units) const
{
    if (units == PositionUnits::Distance) return distance;
    float length = PathLength();
    return length > 0 ? distance / length : 0.0f;
}

float SmoothPath::ClampPosition(float position, PositionUnits units) const
{
    float end = units == PositionUnits::Normalized ? 1.0f : PathLength();
    return std::clamp(position, 0.0f, end);
}

Vec3 SmoothPath::EvaluatePosition(float position, PositionUnits units) const
{
    return EvaluatePositionAtDistance(ToDistance(position, units));
}

Quat SmoothPath::EvaluateOrientation(float position, PositionUnits units) const
{
    return EvaluateOrientationAtDistance(ToDistance(position, units));
}

}  // namespace engine
