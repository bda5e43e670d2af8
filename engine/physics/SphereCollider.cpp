/*
 * Turns the ball into a collision shape for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape SphereCollider::ShapeAt(const Vec3& scale) const
{
    Vec3 a = glm::abs(scale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center * scale;
    // Scale (1, -3, 2) turns a radius of 0.5 into 1.5.
    s.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
    return s;
}

}  // namespace engine
