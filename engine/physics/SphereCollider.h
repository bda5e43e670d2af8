#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A ball volume; the radius scales with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;

    ColliderShape ShapeAt(const Vec3& scale) const override;
};

}  // namespace engine
