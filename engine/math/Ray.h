#pragma once
#include "engine/math/Math.h"

namespace engine {

// A half line in world space, as cameras cast through the screen and ray casts take it.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};   // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
