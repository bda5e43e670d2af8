#pragma once
#include <limits>
#include <optional>

#include "engine/math/Math.h"

namespace engine {

class Collider;

// The nearest volume a ray met.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

// Scene-wide physics settings and queries of the running game's physics world.
// Layers are the objects' layer numbers 0..31; by default every layer meets every layer.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int LayerCount = 32;

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    // The closest volume along the ray on a layer in `layerMask` (bit n = layer n).
    // `direction` need not be unit length; a zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = AllLayers, bool hitTriggers = true);
};

}  // namespace engine
