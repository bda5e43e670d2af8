#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box in world space that may be turned: centre, rotation and half extents.
struct OrientedBox {
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0};
};

// A box volume: `center` and `size` in the object's local units.
class BoxCollider : public Collider {
public:
    Vec3 center{0};
    Vec3 size{1};

    ColliderShape ShapeAt(const Vec3& scale) const override;
    // The box as it stands in the world (the navmesh is built from these).
    OrientedBox worldBox() const;
};

}  // namespace engine
