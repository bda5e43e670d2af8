#pragma once
#include <memory>
#include <optional>

#include "engine/physics/Physics.h"
#include "engine/systems/System.h"

class btRigidBody;

namespace engine {

class Collider;
class Rigidbody;
class FixedJoint;
class WheelCollider;

// The running game's Bullet world, stepped by the frame loop once per fixed step:
// transforms that game code moved are pushed into the world, Bullet steps by exactly
// the fixed step, awake dynamic bodies write their transforms back, then trigger
// contact is delivered. Components join it when they go live and leave when they stop;
// the world builds their Bullet objects lazily, at the next step or query.
class PhysicsWorld : public System {
public:
    Order order() const override { return Order::Physics; }
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void Shutdown() override;
    void SceneUnloaded() override;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(FixedJoint& j);
    void Remove(FixedJoint& j);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                      bool hitTriggers);

    // The Bullet body of a live Rigidbody with its settings applied, or null when it is
    // not in the world. For the body's own calls (velocity, forces).
    btRigidBody* BodyOf(Rigidbody& b);
    // Sets a body held still at rest moving again (before a velocity or a force is given).
    void Wake(Rigidbody& b);
    // A kinematic move requested by MovePosition / MoveRotation, applied at the next step.
    void RequestMove(Rigidbody& b, const std::optional<Vec3>& position, const std::optional<Quat>& rotation);
    // Number of Bullet pairs whose contact was scanned in the last step (for benchmarks).
    int scannedManifolds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
