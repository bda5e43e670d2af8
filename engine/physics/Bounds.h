#pragma once
#include "engine/math/Math.h"

namespace engine {

// An axis-aligned box in world space, as a centre and half extents.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box to take in `p`.
    void Encapsulate(const Vec3& p);
};

}  // namespace engine
