/*
 * Changes a rigid body's constraints, kinematic flag and velocities through calls that return the
 * same object and so can be chained. GetRigid records the body in one shared instance, so a
 * reference kept from an earlier chain acts on whichever body was named last.
 */
#include "game/utils/QuickBody.h"

#include <memory>

#include "engine/physics/Rigidbody.h"

namespace PellanUtils::RigidBody {

using engine::RigidbodyConstraints;

QuickBody& QuickBody::GetRigid(engine::Rigidbody& rb)
{
    // Uses new directly because make_unique cannot reach the private constructor.
    static std::unique_ptr<QuickBody> _instance(new QuickBody());
    _instance->_currentBody = &rb;
    return *_instance;
}

QuickBody& QuickBody::FreezeAll()
{
    _currentBody->constraints = RigidbodyConstraints::FreezeAll;
    return *this;
}

QuickBody& QuickBody::FreezeNone()
{
    _currentBody->constraints = RigidbodyConstraints::None;
    return *this;
}

QuickBody& QuickBody::FreezePosition(bool x, bool y, bool z)
{
    // Flags are added to those already set: with X frozen, passing only y as true leaves both X
    // and Y frozen.
    if (x) _currentBody->constraints |= RigidbodyConstraints::FreezePositionX;
    if (y) _currentBody->constraints |= RigidbodyConstraints::FreezePositionY;
    if (z) _currentBody->constraints |= RigidbodyConstraints::FreezePositionZ;
    return *this;
}

QuickBody& QuickBody::FreezeRotation(bool x, bool y, bool z)
{
    if (x) _currentBody->constraints |= RigidbodyConstraints::FreezeRotationX;
    if (y) _currentBody->constraints |= RigidbodyConstraints::FreezeRotationY;
    if (z) _currentBody->constraints |= RigidbodyConstraints::FreezeRotationZ;
    return *this;
}

QuickBody& QuickBody::SetKinematic(bool isKine)
{
    _currentBody->isKinematic = isKine;
    return *this;
}

QuickBody& QuickBody::ResetBody()
{
    _currentBody->SetVelocity({0, 0, 0});
    _currentBody->SetAngularVelocity({0, 0, 0});
    // The body ends with no constraints and not kinematic, so whatever was set before is lost.
    return FreezeAll().SetKinematic(true).FreezeNone().SetKinematic(false);
}

QuickBody& QuickBody::GoForward(const engine::Vec3& _velocity, float speed)
{
    // Replaces the current velocity instead of adding to it. The vector is not normalised: {0, 0,
    // 2} at speed 3 gives 6 along z.
    _currentBody->SetVelocity(_velocity * speed);
    return *this;
}

}  // namespace PellanUtils::RigidBody
