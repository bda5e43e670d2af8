#pragma once
#include <cmath>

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

// The factory's views look through a long lens from far back. Looking down this steeply,
// every upright line runs to the point under the camera; through a wide lens from near,
// that point lies just below the screen and a figure at the view's side leaned 45
// degrees over towards its edge.
inline constexpr float kFieldOfView = 20;

// How many times farther out a view framed through a lens of `wideFieldOfView` degrees
// stands to frame the same through the long lens (VirtualCamera::pullBack).
inline float LongLensPullBack(float wideFieldOfView)
{
    return std::tan(wideFieldOfView * 0.5f * engine::Math::Deg2Rad) / std::tan(kFieldOfView * 0.5f * engine::Math::Deg2Rad);
}

// The main camera (tagged "MainCamera") and the follow view: a virtual camera of the
// lowest priority that keeps the fixed angle over `player`. The tutorial's and the
// openers' virtual cameras outrank it, so the view blends to them and back.
engine::Camera& BuildCamera(engine::Scene& scene, engine::Transform& player);

}  // namespace Scenes
