#include "engine/physics/FixedJoint.h"

#include "engine/loop/Application.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void FixedJoint::OnEnable() { Application::current().system<PhysicsWorld>().Add(*this); }

void FixedJoint::OnDisable()
{
    if (Application::exists()) Application::current().system<PhysicsWorld>().Remove(*this);
}

}  // namespace engine
