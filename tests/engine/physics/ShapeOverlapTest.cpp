/*
 * Checks the overlap geometry against slower, simpler answers and against cases worked out by
 * hand. Segment distances are compared with a dense sampling, turned boxes with a separating-axis
 * test on their corners, and each pairing of box, ball and capsule with a table of near hits and
 * near misses. The random tests use fixed seeds, so a failing index can be run again. Solids that
 * only touch count as apart throughout.
 */
#include "engine/physics/ShapeOverlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace engine;
using Solid = ShapeOverlap::Solid;

namespace {

// The columns of the matrix are the turned box's own axes, which the corner test reads as axes[i].
glm::mat3 Turned(const Vec3& degrees) { return glm::mat3_cast(Math::Euler(degrees)); }

// The least squared distance along a segment, by brute force.
template <class Distance2> float SampledMin(Distance2 at, int samples = 20000)
{
    // Both ends, t = 0 and t = 1, are sampled, since the nearest point is often an end. The result
    // can lie a little above the true minimum but, apart from rounding, not below it.
    float best = at(0.0f);
    for (int i = 1; i <= samples; ++i) best = std::min(best, at(float(i) / float(samples)));
    return best;
}

TEST(ShapeOverlap, SegmentDistancesMatchASampledSearch)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-3, 3), size(0.1f, 2);
    for (int i = 0; i < 100; ++i) {
        const Vec3 from{place(random), place(random), place(random)}, to{place(random), place(random), place(random)};
        const Vec3 half{size(random), size(random), size(random)};
        const Vec3 q0{place(random), place(random), place(random)}, q1{place(random), place(random), place(random)};
        auto along = [&](float t) { return from + (to - from) * t; };
        // The box is centred on the origin and lined up with the axes, so its half extents
        // describe it fully.
        const float box = SampledMin([&](float t) { return ShapeOverlap::PointBoxDistance2(along(t), half); });
        EXPECT_NEAR(ShapeOverlap::SegmentBoxDistance2(from, to, half), box, 1e-3f) << i;
        // One-sided on purpose: the exact answer may be slightly below the sampled one, but a
        // larger value means a nearer point was missed.
        EXPECT_LE(ShapeOverlap::SegmentBoxDistance2(from, to, half), box + 1e-5f) << i;
        const float segment = SampledMin([&](float t) { return ShapeOverlap::PointSegmentDistance2(along(t), q0, q1); });
        EXPECT_NEAR(ShapeOverlap::SegmentSegmentDistance2(from, to, q0, q1), segment, 1e-3f) << i;
    }
    // A segment through the box, parallel to a face, and one that is a point.
    EXPECT_EQ(ShapeOverlap::SegmentBoxDistance2({-5, 0, 0}, {5, 0, 0}, Vec3(1)), 0.0f);
    // Distances are squared: the segment runs 2 above the face at y = 1, which gives 4.
    EXPECT_NEAR(ShapeOverlap::SegmentBoxDistance2({-5, 3, 0}, {5, 3, 0}, Vec3(1)), 4.0f, 1e-5f);
    // A segment of zero length: the nearest edge runs through (1, 1), so the result is 2 * 2 + 2 *
    // 2 = 8.
    EXPECT_NEAR(ShapeOverlap::SegmentBoxDistance2({3, 3, 0}, {3, 3, 0}, Vec3(1)), 8.0f, 1e-5f);
    // Both segments are points here: 1 * 1 + 2 * 2 = 5.
    EXPECT_NEAR(ShapeOverlap::SegmentSegmentDistance2({0, 0, 0}, {0, 0, 0}, {1, 2, 0}, {1, 2, 0}), 5.0f, 1e-5f);
}

// Two boxes overlap unless one of the fifteen axes parts their corners' shadows.
bool BoxesOverlapByCorners(const Solid& a, const Solid& b)
{
    auto corners = [](const Solid& s) {
        std::vector<Vec3> out;
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick the signs, so i = 5 gives (+, -, +) and the eight values
            // give each corner once.
            Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
            // Only the half extents are used, so this check suits boxes without rounded edges.
            out.push_back(s.center + s.axes * (sign * s.halfExtents));
        }
        return out;
    };
    std::vector<Vec3> axes;
    for (int i = 0; i < 3; ++i) {
        axes.push_back(a.axes[i]);
        axes.push_back(b.axes[i]);
        // Three face axes from each box and nine edge pairs make fifteen. Near-parallel edges have
        // a cross product close to zero, which cannot be normalized; they are left out because the
        // face axes already settle that case.
        for (int j = 0; j < 3; ++j)
            if (glm::length(glm::cross(a.axes[i], b.axes[j])) > 1e-4f) axes.push_back(glm::normalize(glm::cross(a.axes[i], b.axes[j])));
    }
    const auto ca = corners(a), cb = corners(b);
    for (const Vec3& axis : axes) {
        float loA = 1e9f, hiA = -1e9f, loB = 1e9f, hiB = -1e9f;
        for (const Vec3& c : ca) loA = std::min(loA, glm::dot(c, axis)), hiA = std::max(hiA, glm::dot(c, axis));
        for (const Vec3& c : cb) loB = std::min(loB, glm::dot(c, axis)), hiB = std::max(hiB, glm::dot(c, axis));
        // One axis with a gap is enough to part convex solids. Shadows that meet at a single value
        // count as parted, so touching boxes do not overlap.
        if (hiA <= loB || hiB <= loA) return false;
    }
    return true;
}

TEST(ShapeOverlap, TurnedBoxesAgreeWithTheirCornersOnEveryAxis)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-2.5f, 2.5f), size(0.1f, 1.5f), angle(0, 360);
    int overlapping = 0;
    for (int i = 0; i < 2000; ++i) {
        // The first box stays at the origin, since only the placement of one relative to the other
        // matters.
        Solid a = Solid::Box({0, 0, 0}, Turned({angle(random), angle(random), angle(random)}), {size(random), size(random), size(random)});
        Solid b = Solid::Box({place(random), place(random), place(random)}, Turned({angle(random), angle(random), angle(random)}),
                             {size(random), size(random), size(random)});
        const bool expected = BoxesOverlapByCorners(a, b);
        overlapping += expected;
        EXPECT_EQ(ShapeOverlap::Overlaps(a, b), expected) << i;
    }
    // A tenth and nine tenths of the 2000 pairs, so a function that gave one fixed answer could
    // not pass.
    EXPECT_GT(overlapping, 200);   // both answers were really asked
    EXPECT_LT(overlapping, 1800);
}

TEST(ShapeOverlap, EachPairOfKindsOverlapsOnlyWhenTheSolidsReallyMeet)
{
    const Solid cube = Solid::Box({0, 0, 0}, glm::mat3(1), Vec3(1));
    // Half extents of 0.8 plus a radius of 0.2 put the faces at 1, like the cube's; only edges and
    // corners differ.
    const Solid rounded = Solid::Box({0, 0, 0}, glm::mat3(1), Vec3(0.8f), 0.2f);   // the same cube, edges rounded
    // Turned by 45 degrees about y, its edges reach 1.414 along x and z, while its faces stay 1
    // from the centre.
    const Solid diamond = Solid::Box({0, 0, 0}, Turned({0, 45, 0}), Vec3(1));
    const Vec3 up{0, 1, 0};
    struct Case {
        const char* what;
        Solid a, b;
        bool overlaps;
    };
    // The near-corner ball is 0.3 * 1.732 = 0.52 from the sharp corner, within its radius of 0.55.
    // From the rounded box's inner corner at 0.8 it is 0.87 away, beyond 0.55 + 0.2. A capsule
    // takes a centre, half its core segment and a radius: the dipping one reaches down to 2 - 0.8
    // - 0.25 = 0.95. The two rounded boxes have inner corners 0.42 apart, more than their radii's
    // 0.4, yet must overlap, since box pairs ignore rounding. The turned box's edge reaches the
    // face when its centre is nearer than 1 + 1.414 = 2.414.
    const Case cases[] = {
        {"ball just inside a face", cube, Solid::Sphere({1.49f, 0, 0}, 0.5f), true},
        {"ball touching a face", cube, Solid::Sphere({1.5f, 0, 0}, 0.5f), false},
        {"ball near a sharp corner", cube, Solid::Sphere({1.3f, 1.3f, 1.3f}, 0.55f), true},
        {"ball near a rounded corner", rounded, Solid::Sphere({1.3f, 1.3f, 1.3f}, 0.55f), false},
        {"ball just inside a rounded face", rounded, Solid::Sphere({1.49f, 0, 0}, 0.5f), true},
        {"ball inside the box", cube, Solid::Sphere({0.2f, 0, 0}, 0.1f), true},
        {"ball beside a turned box's edge", diamond, Solid::Sphere({1.45f, 0, 0}, 0.05f), true},
        {"ball where the unturned corner was", diamond, Solid::Sphere({1.05f, 0, 1.05f}, 0.05f), false},
        {"capsule standing deep inside", Solid::Box({0, 0, 0}, glm::mat3(1), Vec3(3)), Solid::Capsule({0, 0, 0}, up * 0.5f, 0.35f), true},
        {"capsule lying above the box", cube, Solid::Capsule({0, 1.4f, 0}, Vec3(3, 0, 0), 0.35f), false},
        {"capsule whose end dips in", cube, Solid::Capsule({0, 2.0f, 0}, up * 0.8f, 0.25f), true},
        {"capsule cutting a corner, both ends out", cube, Solid::Capsule({0.95f, 0.95f, 0}, glm::normalize(Vec3(1, -1, 0)) * 2.0f, 0.1f), true},
        {"capsule skew past an edge", cube, Solid::Capsule({1.2f, 1.2f, 0}, Vec3(0, 0, 2), 0.2f), false},
        {"two balls apart", Solid::Sphere({0, 0, 0}, 1), Solid::Sphere({2.01f, 0, 0}, 1), false},
        {"two balls meeting", Solid::Sphere({0, 0, 0}, 1), Solid::Sphere({1.99f, 0, 0}, 1), true},
        {"ball by a capsule's side", Solid::Capsule({0, 0, 0}, up, 0.5f), Solid::Sphere({0.9f, 0.5f, 0}, 0.5f), true},
        {"ball past a capsule's end", Solid::Capsule({0, 0, 0}, up, 0.5f), Solid::Sphere({0, 2.6f, 0}, 0.5f), false},
        {"crossed capsules", Solid::Capsule({0, 0, 0}, Vec3(2, 0, 0), 0.3f), Solid::Capsule({0, 0.5f, 0}, Vec3(0, 0, 2), 0.3f), true},
        {"crossed capsules apart", Solid::Capsule({0, 0, 0}, Vec3(2, 0, 0), 0.3f), Solid::Capsule({0, 0.7f, 0}, Vec3(0, 0, 2), 0.3f), false},
        {"boxes face to face", cube, Solid::Box({1.99f, 0, 0}, glm::mat3(1), Vec3(1)), true},
        {"boxes touching", cube, Solid::Box({2, 0, 0}, glm::mat3(1), Vec3(1)), false},
        {"rounded boxes meet as sharp ones", rounded, Solid::Box({1.9f, 1.9f, 0}, glm::mat3(1), Vec3(0.8f), 0.2f), true},
        {"turned box's edge into a face", cube, Solid::Box({2.3f, 0, 0}, Turned({0, 45, 0}), Vec3(1)), true},
        {"turned box's edge short of a face", cube, Solid::Box({2.45f, 0, 0}, Turned({0, 45, 0}), Vec3(1)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeOverlap::Overlaps(c.a, c.b), c.overlaps) << c.what;
        // Swapping the solids must not change the answer, whichever kind comes first.
        EXPECT_EQ(ShapeOverlap::Overlaps(c.b, c.a), c.overlaps) << c.what << " (the other way round)";
    }
}

}  // namespace
