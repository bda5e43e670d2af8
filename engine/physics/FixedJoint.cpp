/*
 * Adds the joint to the physics world when enabled and removes it when disabled, if the systems
 * still exist.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/systems/Systems.h"

namespace engine {

void FixedJoint::OnEnable() { Systems::current().get<PhysicsWorld>().Add(*this); }

void FixedJoint::OnDisable()
{
    if (Systems::exists()) Systems::current().get<PhysicsWorld>().Remove(*this);
}

}  // namespace engine
