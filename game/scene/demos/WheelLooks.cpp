/*
 * Turns model wheels to match their colliders: Pair stores a collider with its nearest look and
 * that look's rest rotation, and Update rebuilds the look's rotation from them every frame.
 */
#include "game/scene/demos/WheelLooks.h"

#include <cmath>
#include <limits>

#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Scenes {

void WheelLooks::Pair(engine::WheelCollider& collider, const std::vector<engine::Transform*>& looks)
{
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Transform* look : looks) {
        const float distance = engine::Math::Distance(look->position(), collider.transform().position());
        if (distance < best) best = distance, nearest = look;
    }
    // An empty list leaves `nearest` null, so no pair is stored.
    if (nearest) wheels.push_back({&collider, nearest, nearest->localRotation()});
}

void WheelLooks::Update()
{
    const float dt = engine::Time::deltaTime();
    for (Wheel& wheel : wheels) {
        // Rounds a minute, so degrees a second = rpm * 6; forward rolls the top away from the car's back.
        wheel.spinDegrees = std::fmod(wheel.spinDegrees + wheel.collider->rpm() * 6 * dt, 360.0f);
        // Read from the right: spin about the axle, then steer about up, then the rest pose.
        // Spinning first keeps the axle turning with the steering.
        wheel.look->SetLocalRotation(wheel.rest * engine::Math::AngleAxis(wheel.collider->steerAngle, engine::Math::Up) *
                                     engine::Math::AngleAxis(wheel.spinDegrees, {1, 0, 0}));
    }
}

}  // namespace Scenes
