/*
 * Boxes the wheel by its scaled radius alone, equal on each axis; suspension travel is left out.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds WheelCollider::bounds() const
{
    Vec3 a = glm::abs(worldScale());
    float r = radius * std::max({a.x, a.y, a.z});
    return {transform().TransformPoint(center), Vec3(r)};
}

}  // namespace engine
