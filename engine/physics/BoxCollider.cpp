/*
 * Scales a box into a collider shape and places that shape in the world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape BoxCollider::ShapeAt(const Vec3& scale) const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center * scale;
    s.halfExtents = glm::abs(size * scale) * 0.5f;
    return s;
}

OrientedBox BoxCollider::worldBox() const
{
    ColliderShape s = Shape();
    Quat rot = transform().rotation();
    // s.center is already scaled, so only rotation and translation remain.
    return {transform().position() + rot * s.center, rot, s.halfExtents};
}

}  // namespace engine
