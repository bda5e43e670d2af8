#pragma once
#include "engine/math/Math.h"

namespace engine {

// Whether two solids placed in the world overlap, exactly and without contact points:
// all a trigger needs to know. Each solid is a core (a point, a segment or a box) grown
// by a radius: a ball, a capsule, or a box whose edges are rounded by that radius.
// Touching is not overlapping. Two boxes are tested as sharp boxes, rounding or not.
class ShapeOverlap {
public:
    struct Solid {
        enum class Kind { Box, Sphere, Capsule };
        Kind kind = Kind::Sphere;
        Vec3 center{0};
        glm::mat3 axes{1};     // box: its own axes in the world, one per column
        Vec3 halfExtents{0};   // box: of the core
        Vec3 segment{0};       // capsule: from the centre to one end of its straight part
        float radius = 0;      // grown by this much all round

        static Solid Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents, float rounding = 0);
        static Solid Sphere(const Vec3& center, float radius);
        static Solid Capsule(const Vec3& center, const Vec3& segment, float radius);
    };

    static bool Overlaps(const Solid& a, const Solid& b);

    // Squared distances from a box, given by its half extents in its own frame.
    static float PointBoxDistance2(const Vec3& point, const Vec3& halfExtents);
    static float SegmentBoxDistance2(const Vec3& from, const Vec3& to, const Vec3& halfExtents);
    static float SegmentSegmentDistance2(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1);
    static float PointSegmentDistance2(const Vec3& point, const Vec3& from, const Vec3& to);
    static bool BoxesOverlap(const Solid& a, const Solid& b);
};

}  // namespace engine
