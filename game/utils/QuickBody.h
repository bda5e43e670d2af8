#pragma once
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

namespace PellanUtils::RigidBody {

// Chainable constraint and motion calls on one rigid body:
//   QuickBody::GetRigid(body).FreezePosition(false, true, false).SetKinematic(false);
// Every chain starts with GetRigid, which names the body the following calls act on.
class QuickBody {
public:
    static QuickBody& GetRigid(engine::Rigidbody& rb);

    // Replaces the constraints by a freeze of every axis.
    QuickBody& FreezeAll();
    QuickBody& FreezeNone();
    // Add freezes for the axes whose flag is true and keep the others.
    QuickBody& FreezePosition(bool x, bool y, bool z);
    QuickBody& FreezeRotation(bool x, bool y, bool z);
    QuickBody& SetKinematic(bool isKine);
    // Stops the body dead and leaves it free and dynamic.
    QuickBody& ResetBody();
    QuickBody& GoForward(const engine::Vec3& _velocity, float speed);

    engine::Rigidbody* _currentBody = nullptr;

private:
    QuickBody() = default;
};

}  // namespace PellanUtils::RigidBody
