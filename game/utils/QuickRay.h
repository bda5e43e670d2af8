#pragma once
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
}

namespace PellanUtils {

// Ray casts from a camera through the pointer, without a distance limit. The last ray,
// hit and point are kept; a ray that meets nothing leaves an empty hit (no collider).
class QuickRay {
public:
    QuickRay() = delete;

    static inline engine::RaycastHit _hit;
    static inline engine::Ray _ray;
    static inline engine::Vec3 _pos{0};

    // The hit point with its height replaced by `height`.
    static engine::Vec3 Point(const engine::Camera& camera, float height);
    static engine::RaycastHit Object(const engine::Camera& camera);
};

}  // namespace PellanUtils
