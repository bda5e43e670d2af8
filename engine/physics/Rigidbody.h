#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

// Axes a body may not move along or turn about (world axes). Flags combine with |, so
// a freeze can be added to the ones already set.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(unsigned(a) | unsigned(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(unsigned(a) & unsigned(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a)
{
    return RigidbodyConstraints(~unsigned(a) & unsigned(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) { return unsigned(set & flags) != 0; }

// How AddForce / AddTorque reads its vector: a force over the step (mass counts), an
// acceleration (mass ignored), an impulse at once (mass counts) or a velocity change.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes its object a simulated body: gravity, forces and contacts move it and it writes
// its transform after each fixed step; game code that moves the transform teleports it.
// A kinematic body is moved only by its transform or MovePosition / MoveRotation and
// pushes dynamic bodies out of its way. Non-trigger colliders on the object and on
// children without a body of their own make up its solid.
//
// A body given a `freezeAtRestAfter` holds still once it has lain at rest that long: it
// then stands like scenery and costs nothing to simulate (a heap of loose pieces stays
// cheap while new ones land on it). It moves again as soon as a body it rests on or
// leans against goes away or moves off, a body pushes into it from beside or below,
// game code moves it or changes its settings, or it is given a velocity or a force.
//
// The settings below may be changed at any time; they take effect at the next fixed
// step (or at once, for the calls below that need them).
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // share of velocity lost per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // False: its solids meet nothing, neither solids nor triggers (a body only placed by code).
    bool detectCollisions = true;
    float freezeAtRestAfter = 0;   // seconds at rest before it holds still; 0 never

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;   // radians per second
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Where the body is in the physics world (its transform's placement until it first steps).
    Vec3 position() const;
    Quat rotation() const;
    // Moves a kinematic body to the target during the next step, sweeping dynamic bodies
    // along; a dynamic body is placed there at the next step.
    void MovePosition(const Vec3& target);
    void MoveRotation(const Quat& target);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int slot_ = -1;
};

}  // namespace engine
