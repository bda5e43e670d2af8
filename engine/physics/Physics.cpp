/*
 * Forwards the static physics calls to the PhysicsWorld of the current systems and keeps no state
 * itself.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/systems/Systems.h"

namespace engine {

namespace {
// Looked up on each call, so nothing here outlives a change of systems.
PhysicsWorld& World() { return Systems::current().get<PhysicsWorld>(); }
}  // namespace

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }
Vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vec3& g) { World().SetGravity(g); }

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                           bool hitTriggers)
{
    // The world takes in moved transforms before casting, so the ray meets volumes where they
    // stand now, not where the last step left them.
    return World().Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
