/*
 * Tests and grows axis-aligned boxes, counting touching faces as contact.
 */
#include "engine/physics/Bounds.h"

namespace engine {

bool Bounds::Contains(const Vec3& p) const
{
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    Vec3 d = glm::abs(other.center - center);
    Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

void Bounds::Encapsulate(const Vec3& p)
{
    // Both corners are taken before center is written, because min() and max() are derived from
    // center and extents.
    Vec3 lo = glm::min(min(), p);
    Vec3 hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace engine
