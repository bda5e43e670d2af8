#include "game/area/StrayPieceCatcher.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/area/PieceBehaviours.h"

namespace Area {

void StrayPieceCatcher::OnTriggerEnter(engine::Collider& other)
{
    auto* piece = other.GetComponent<EnvironmentObjects::PieceBehaviours>();
    if (!piece) return;
    const engine::Vec3 lostAt = piece->transform().position();
    piece->CheckMyPosition();
    if (piece->transform().position() == lostAt) {
        engine::Log::Error("Junk piece '" + piece->name() + "' fell out of the factory at height " + std::to_string(lostAt.y) +
                           " with no pile to go back to");
        return;
    }
    // It would otherwise land on the pile at the speed it fell with, and could drop through the bin.
    if (piece->myBody) {
        piece->myBody->SetVelocity(engine::Vec3(0));
        piece->myBody->SetAngularVelocity(engine::Vec3(0));
    }
    ++returned;
}

}  // namespace Area
