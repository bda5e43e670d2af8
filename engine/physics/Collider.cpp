/*
 * Joins volumes to the physics world when enabled and takes them out when disabled, and works out
 * the body they follow, their scale and their world box. bounds starts from Shape, whose sizes
 * already include worldScale, so it applies rotation and position alone. Send passes trigger
 * events on to an object's components.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/Systems.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const
{
    // Disabled bodies are passed over, so the search can go on to one higher up.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

Vec3 Collider::worldScale() const
{
    const Mat4& m = transform().localToWorld();
    Vec3 sign = glm::sign(transform().lossyScale());
    // Column lengths give the scale along each axis but lose mirroring, which the sign of the
    // lossy scale restores.
    Vec3 s{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    return s * Vec3(sign.x < 0 ? -1 : 1, sign.y < 0 ? -1 : 1, sign.z < 0 ? -1 : 1);
}

Bounds Collider::bounds() const
{
    ColliderShape s = Shape();
    const Transform& t = transform();
    Quat rot = t.rotation();
    Bounds b{t.position() + rot * s.center, Vec3(0)};
    Vec3 half{0};
    switch (s.kind) {
    case ColliderShape::Kind::None: return b;
    case ColliderShape::Kind::Box: half = s.halfExtents; break;
    case ColliderShape::Kind::Sphere: b.extents = Vec3(s.radius); return b;
    case ColliderShape::Kind::Capsule:
        half = Vec3(s.radius);
        // The capsule is treated as its enclosing box: radius 0.5 and height 2 give a half extent
        // of 1 along its axis. Once turned, the result can be looser than the capsule itself.
        half[s.axis] = std::max(s.radius, s.height * 0.5f);
        break;
    }
    // The world box of a turned box: each world axis gathers the absolute rotated extents.
    Mat4 r = glm::mat4_cast(rot);
    // A box with half extents of 1 turned 45 degrees about y reaches 0.71 + 0.71 = 1.41 along x.
    for (int axis = 0; axis < 3; ++axis)
        b.extents[axis] = std::abs(r[0][axis]) * half.x + std::abs(r[1][axis]) * half.y + std::abs(r[2][axis]) * half.z;
    return b;
}

void Collider::OnEnable() { Systems::current().get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable()
{
    // The systems may already be gone when a collider is switched off.
    if (Systems::exists()) Systems::current().get<PhysicsWorld>().Remove(*this);
}

void Collider::Send(GameObject& object, Contact contact, Collider& other)
{
    // By index: a hook may add components to its own object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        // A hook earlier in this pass may have switched this one off.
        if (!c.isActiveAndEnabled()) continue;
        switch (contact) {
        case Contact::Enter: c.OnTriggerEnter(other); break;
        case Contact::Stay: c.OnTriggerStay(other); break;
        case Contact::Exit: c.OnTriggerExit(other); break;
        }
    }
}

}  // namespace engine
