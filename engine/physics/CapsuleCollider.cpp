#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::ShapeAt(const Vec3& scale) const
{
    Vec3 a = glm::abs(scale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = direction < 0 || direction > 2 ? 1 : direction;
    // The round part scales with the larger of the two cross axes, the length with its own.
    float cross = std::max(a[(s.axis + 1) % 3], a[(s.axis + 2) % 3]);
    s.center = center * scale;
    s.radius = std::abs(radius) * cross;
    s.height = std::max(std::abs(height) * a[s.axis], 2.0f * s.radius);
    return s;
}

}  // namespace engine
