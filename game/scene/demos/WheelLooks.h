#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

namespace Scenes {

// The drawn wheels of a car that its wheel colliders drive: each look turns with its
// collider's steering and spins at its collider's rate, in game time (a paused game
// stands still).
class WheelLooks : public engine::Component {
public:
    struct Wheel {
        engine::WheelCollider* collider = nullptr;
        engine::Transform* look = nullptr;
        engine::Quat rest{1, 0, 0, 0};   // the look's own turn in its model
        float spinDegrees = 0;
    };
    std::vector<Wheel> wheels;

    // Follows `collider` with the look of `looks` nearest to it.
    void Pair(engine::WheelCollider& collider, const std::vector<engine::Transform*>& looks);
    void Update() override;
};

}  // namespace Scenes
