#pragma once
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

// The solid a collider stands for, already scaled by its transform's world scale and
// placed in the object's own frame (centre offset, unscaled rotation).
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule };
    Kind kind = Kind::None;
    Vec3 center{0};
    Vec3 halfExtents{0};   // box
    float radius = 0;      // sphere, capsule
    float height = 0;      // capsule, end to end
    int axis = 1;          // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

// A volume of the physics world on a scene object. With a rigid body on its object or
// an ancestor it moves with that body; without one it is static, or moved kinematically
// whenever its transform moves. A trigger has no contact response and reports
// OnTriggerEnter / Stay / Exit to the components of both objects instead.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The live body this collider moves with: on its own object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the volume.
    virtual Bounds bounds() const;
    // The volume at the transform's current scale, in the object's frame.
    ColliderShape Shape() const { return ShapeAt(worldScale()); }
    // The volume at a given world scale (the physics world keeps the scale of a volume
    // whose transform has not moved, and skips working it out again).
    virtual ColliderShape ShapeAt(const Vec3& scale) const = 0;

protected:
    // The scale along the object's own axes in the world. Unlike the transform's lossy
    // scale it stays right for a turned child of a parent scaled unevenly.
    Vec3 worldScale() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    enum class Contact { Enter, Stay, Exit };
    // Sends one trigger hook to every live component of `object`.
    static void Send(GameObject& object, Contact contact, Collider& other);

    int slot_ = -1;
    unsigned serial_ = 0;       // order of first joining: sorts contact pairs the same way every run
    unsigned generation_ = 0;   // bumped each time it joins the world
};

}  // namespace engine
