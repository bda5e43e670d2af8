#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Welds the body on its own object to `connectedBody` (or to the world when that is
// null), keeping the placement they had when the joint was made. Contacts between the
// two bodies are off. Anchors are in each body's local units; changing either remakes
// the joint from the bodies' current placement.
class FixedJoint : public Component {
public:
    Rigidbody* connectedBody = nullptr;
    Vec3 anchor{0};
    Vec3 connectedAnchor{0};
    // When set, `connectedAnchor` is worked out (and written back) so that the joint
    // holds the bodies where they stand.
    bool autoConfigureConnectedAnchor = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int slot_ = -1;
};

}  // namespace engine
