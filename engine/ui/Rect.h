#pragma once
#include <limits>

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle by its corners, edges included.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

    // Contains no point; grows to the first point folded into it.
    static Rect Nowhere() { return {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())}; }
};

}  // namespace engine
