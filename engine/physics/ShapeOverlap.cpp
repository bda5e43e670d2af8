/*
 * Decides whether two placed solids overlap by comparing the distance between their cores with the
 * sum of their radii. Overlaps orders the pair by kind, so that each mix of shapes has one branch,
 * and picks the squared distance function for it; working with squares avoids square roots. A box
 * against a round solid is measured in the box's own frame, where the box is centred on the origin
 * and aligned with the axes. Two boxes take a separate path, a separating axis test in
 * BoxesOverlap. Everything is static and keeps no state between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// The axes must be orthonormal, since the tests use their transpose as the inverse and their dot
// products as cosines. The half extents leave out the rounding: 1 with a rounding of 0.1 reaches
// 1.1 from the centre.
ShapeOverlap::Solid ShapeOverlap::Solid::Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents, float rounding)
{
    Solid s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = halfExtents;
    s.radius = rounding;
    return s;
}

ShapeOverlap::Solid ShapeOverlap::Solid::Sphere(const Vec3& center, float radius)
{
    Solid s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// The segment is half of the straight part, so (0, 1, 0) with radius 0.5 gives a capsule 3 high in
// all.
ShapeOverlap::Solid ShapeOverlap::Solid::Capsule(const Vec3& center, const Vec3& segment, float radius)
{
    Solid s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.segment = segment;
    s.radius = radius;
    return s;
}

float ShapeOverlap::PointBoxDistance2(const Vec3& point, const Vec3& halfExtents)
{
    // Axes on which the point lies within the box are cut to 0, so a point inside has distance 0.
    Vec3 outside = glm::max(glm::abs(point) - halfExtents, Vec3(0));
    return glm::dot(outside, outside);
}

float ShapeOverlap::SegmentBoxDistance2(const Vec3& from, const Vec3& to, const Vec3& halfExtents)
{
    // Between the points where the segment crosses a face's plane, the squared distance
    // is one quadratic: the least value is the least of each piece's bottom, held within
    // its piece.
    const Vec3 d = to - from;
    // Room for both ends and at most two crossings on each of three axes.
    float ts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces never crosses them, and the division below
        // would be by zero.
        if (d[i] == 0) continue;
        for (float side : {-1.0f, 1.0f}) {
            float t = (side * halfExtents[i] - from[i]) / d[i];
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    std::sort(ts, ts + n);
    auto at = [&](float t) { return PointBoxDistance2(from + d * t, halfExtents); };
    float best = at(0);
    for (int k = 0; k + 1 < n; ++k) {
        // No face plane is crossed inside a piece, so its middle tells for the whole piece which
        // axes lie outside the box and on which side.
        const Vec3 mid = from + d * (0.5f * (ts[k] + ts[k + 1]));
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(mid[i]) <= halfExtents[i]) continue;   // within the slab: adds nothing
            const float face = mid[i] > 0 ? halfExtents[i] : -halfExtents[i];
            // Setting the derivative of the summed squares to zero gives t = num / den. For half
            // extents of 1 and a segment from (0, 3, 0) to (3, 0, 0), the middle piece has num = 3
            // + 6 and den = 9 + 9, so t = 0.5: the point (1.5, 1.5, 0), at squared distance 0.5.
            num += d[i] * (face - from[i]);
            den += d[i] * d[i];
        }
        // When den is 0 the distance is constant over the piece, so its start serves as well as
        // any point. This also covers a segment of zero length.
        best = std::min(best, at(den > 0 ? std::clamp(num / den, ts[k], ts[k + 1]) : ts[k]));
    }
    return best;
}

float ShapeOverlap::PointSegmentDistance2(const Vec3& point, const Vec3& from, const Vec3& to)
{
    const Vec3 d = to - from;
    const float length2 = glm::dot(d, d);
    // Projects the point onto the line and holds it between the ends; a segment of zero length is
    // treated as its start point.
    const float t = length2 > 0 ? std::clamp(glm::dot(point - from, d) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec3 gap = point - (from + d * t);
    return glm::dot(gap, gap);
}

float ShapeOverlap::SegmentSegmentDistance2(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1)
{
    // The closest points of two segments, as in Ericson's Real-Time Collision Detection.
    constexpr float tiny = 1e-12f;
    // s runs from p0 to p1 and t from q0 to q1, both from 0 to 1; a and e are the squared lengths.
    const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= tiny && e <= tiny) {
        // both points
    } else if (a <= tiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= tiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom goes to zero and many pairs are equally near, so s
            // starts at 0 and t is worked out from it.
            s = denom > tiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is held at an end of the second segment, the earlier s no longer fits and is
            // solved again for that end: -c / a is nearest to q0, (b - c) / a nearest to q1.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

bool ShapeOverlap::BoxesOverlap(const Solid& first, const Solid& second)
{
    // Sharp: each box's rounding goes into its half extents.
    Solid a = first, b = second;
    // Grows copies, so the caller's solids keep their core sizes.
    a.halfExtents += Vec3(a.radius);
    b.halfExtents += Vec3(b.radius);
    // Separating axes: the 3 faces of each box and the 9 crossings of their edges.
    // On the crossings a small addition keeps two nearly parallel edges from passing for
    // a separating axis; the face axes decide those cases.
    constexpr float eps = 1e-6f;
    float r[3][3], absR[3][3], absEdgeR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cosine between axis i of a and axis j of b; the table turns b's axes into a's
            // frame.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]);
            absEdgeR[i][j] = absR[i][j] + eps;
        }
    const Vec3 gap = b.center - a.center;
    const float t[3] = {glm::dot(gap, a.axes[0]), glm::dot(gap, a.axes[1]), glm::dot(gap, a.axes[2])};
    const Vec3& ha = a.halfExtents;
    const Vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        // The boxes are apart on an axis when the centre gap reaches the sum of their half widths
        // there. With >=, two aligned boxes of half extent 1 whose centres are 2 apart only touch
        // and don't overlap.
        if (std::abs(t[i]) >= ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so
            // those two extents drop out of the sums. For parallel edges it shrinks to zero, and
            // without the addition the test would read 0 >= 0 and report a gap.
            float ra = ha[i1] * absEdgeR[i2][j] + ha[i2] * absEdgeR[i1][j];
            float rb = hb[j1] * absEdgeR[i][j2] + hb[j2] * absEdgeR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

bool ShapeOverlap::Overlaps(const Solid& first, const Solid& second)
{
    using Kind = Solid::Kind;
    // Relies on the order in which Kind declares its values; a reordering there would send pairs
    // to the wrong branch.
    const bool swap = int(first.kind) > int(second.kind);
    const Solid& a = swap ? second : first;   // box, then sphere, then capsule
    const Solid& b = swap ? first : second;
    auto local = [&](const Vec3& p) { return glm::transpose(a.axes) * (p - a.center); };
    // Two box kinds don't use this sum, as BoxesOverlap adds the radii itself. In the other
    // branches the strict < keeps touching apart from overlap: balls of radius 1 with centres 2
    // apart compare 4 < 4.
    const float reach = a.radius + b.radius;
    switch (a.kind) {
    case Kind::Box:
        if (b.kind == Kind::Box) return BoxesOverlap(a, b);
        if (b.kind == Kind::Sphere) return PointBoxDistance2(local(b.center), a.halfExtents) < reach * reach;
        return SegmentBoxDistance2(local(b.center - b.segment), local(b.center + b.segment), a.halfExtents) < reach * reach;
    case Kind::Sphere:
        if (b.kind == Kind::Sphere) return glm::dot(b.center - a.center, b.center - a.center) < reach * reach;
        return PointSegmentDistance2(a.center, b.center - b.segment, b.center + b.segment) < reach * reach;
    case Kind::Capsule:
        // Only another capsule can be left for b here, because a has the lower kind or the same
        // one.
        return SegmentSegmentDistance2(a.center - a.segment, a.center + a.segment, b.center - b.segment, b.center + b.segment) <
               reach * reach;
    }
    return false;
}

}  // namespace engine
