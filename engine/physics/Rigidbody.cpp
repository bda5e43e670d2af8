/*
 * Forwards a component's physics calls to the Bullet body that PhysicsWorld holds for it,
 * converting vectors on the way in and out. Reads look the body up through BodyOf and fall back to
 * zero or to the transform when there is none. Velocity and force calls go through MovableBodyOf,
 * which also has the world wake the body, and then leave a kinematic body unchanged. Moves to a
 * target are handed to the world as requests for its next step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/systems/Systems.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The Bullet body while this component is in the world; calls on a body that is
// switched off do nothing, as it is not simulated.
btRigidBody* BodyOf(const Rigidbody& rb)
{
    // Systems::exists() has to be asked before current(), so that a call made when there are no
    // systems gets null and the caller's fallback. The const_cast lets const getters use the
    // world's lookup, which takes a non-const reference.
    if (!rb.isActiveAndEnabled() || !Systems::exists()) return nullptr;
    return Systems::current().get<PhysicsWorld>().BodyOf(const_cast<Rigidbody&>(rb));
}

// The Bullet body about to be given a velocity or a force: a body held still at rest is
// set moving first.
btRigidBody* MovableBodyOf(Rigidbody& rb)
{
    btRigidBody* b = BodyOf(rb);
    if (b) Systems::current().get<PhysicsWorld>().Wake(rb);
    return b;
}
}  // namespace

void Rigidbody::OnEnable() { Systems::current().get<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable()
{
    // Unlike OnEnable, this may run when the systems are already gone; there is then no world to
    // leave.
    if (Systems::exists()) Systems::current().get<PhysicsWorld>().Remove(*this);
}

Vec3 Rigidbody::velocity() const
{
    btRigidBody* b = BodyOf(*this);
    return b ? ToVec(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v)
{
    btRigidBody* b = MovableBodyOf(*this);
    if (!b || isKinematic) return;
    // The factor scales each world axis, so a frozen one stays still: with a factor of (1, 0, 1),
    // a velocity of (3, 4, 5) becomes (3, 0, 5).
    b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
    // A zero velocity does not activate the body, so stopping one that sleeps does not rouse it.
    if (v != Vec3(0)) b->activate();
}

Vec3 Rigidbody::angularVelocity() const
{
    btRigidBody* b = BodyOf(*this);
    return b ? ToVec(b->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w)
{
    btRigidBody* b = MovableBodyOf(*this);
    if (!b || isKinematic) return;
    b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
    if (w != Vec3(0)) b->activate();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode)
{
    btRigidBody* b = MovableBodyOf(*this);
    if (!b || isKinematic) return;
    // Recovers the mass from its inverse, which Bullet keeps as 0 for a body that forces can't
    // move; m is then 0 too, which avoids a division by zero. With mass 2, an acceleration of 3 is
    // applied as a force of 6, which Bullet divides by 2 again.
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(ToBt(force * m)); break;
    }
    b->activate();
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode)
{
    btRigidBody* b = MovableBodyOf(*this);
    if (!b || isKinematic) return;
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    // Bullet takes the point as an offset from the centre of mass in world axes; the offset is
    // what turns part of the push into spin.
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * m), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * m), rel); break;
    }
    b->activate();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode)
{
    btRigidBody* b = MovableBodyOf(*this);
    if (!b || isKinematic) return;
    switch (mode) {
    case ForceMode::Force: b->applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(ToBt(torque)); break;
    // These two ignore the body's inertia: the spin itself changes.
    case ForceMode::Acceleration:
        // Adds one fixed step's worth of spin at once: 5 rad/s² with a step of 0.02 s adds 0.1
        // rad/s.
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque * Time::fixedDeltaTime()) * b->getAngularFactor());
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque) * b->getAngularFactor());
        break;
    }
    b->activate();
}

Vec3 Rigidbody::position() const
{
    btRigidBody* b = BodyOf(*this);
    return b ? ToVec(b->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const
{
    btRigidBody* b = BodyOf(*this);
    if (!b) return transform().rotation();
    btQuaternion q = b->getWorldTransform().getRotation();
    // Quat takes w first, whereas Bullet stores it last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}

void Rigidbody::MovePosition(const Vec3& target)
{
    if (isActiveAndEnabled()) Systems::current().get<PhysicsWorld>().RequestMove(*this, target, std::nullopt);
}

void Rigidbody::MoveRotation(const Quat& target)
{
    if (isActiveAndEnabled()) Systems::current().get<PhysicsWorld>().RequestMove(*this, std::nullopt, target);
}

bool Rigidbody::IsSleeping() const
{
    btRigidBody* b = BodyOf(*this);
    // A component without a body in the world counts as sleeping.
    return !b || !b->isActive();
}

void Rigidbody::WakeUp()
{
    // Passing true activates even a kinematic body, which a plain activate() skips.
    if (btRigidBody* b = MovableBodyOf(*this)) b->activate(true);
}

void Rigidbody::Sleep()
{
    btRigidBody* b = BodyOf(*this);
    if (!b) return;
    // Both velocities are cleared first, or the body would carry on with its old motion once
    // activated again.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
