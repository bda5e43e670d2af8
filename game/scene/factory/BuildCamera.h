#pragma once
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace Scenes {

// Where the follow view stands from the player, in world axes: up and behind, so the
// factory's lines run across the screen ahead of the figure.
inline const engine::Vec3 kFollowOffset{0, 15.5f, 11.0f};

// The main camera (tagged "MainCamera") and the follow view: a virtual camera of the
// lowest priority that keeps the fixed angle over `player`. The tutorial's and the
// openers' virtual cameras outrank it, so the view blends to them and back.
engine::Camera& BuildCamera(engine::Scene& scene, engine::Transform& player);

}  // namespace Scenes
