/*
 * Turns linear progress into eased progress, one formula per curve, each running from 0 to 1. The
 * input is not clamped, so callers keep t within 0..1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t)
{
    constexpr float pi = 3.14159265358979f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        float u = t - 1;
        // Overshoots before settling: at t = 0.5 this is 1 - 2.70158/8 + 1.70158/4, about 1.088.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutBounce: {
        // n is d squared, so the first parabola reaches exactly 1 at t = 1/d, where the next one
        // takes over.
        const float n = 7.5625f, d = 2.75f;
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
        if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    }
    return t;
}

}  // namespace engine
