#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A pill volume along one local axis (`direction` 0 x, 1 y, 2 z); `height` runs end to
// end and is never less than the diameter.
class CapsuleCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape ShapeAt(const Vec3& scale) const override;
};

}  // namespace engine
