#include "engine/anim/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kWidestPan = 0.75f;   // never all in one ear
}

AudioListener::Heard AudioListener::Hear(const Vec3& where) const
{
    const Vec3 offset = where - transform().position();
    const float distance = glm::length(offset);
    Heard heard;
    if (distance > nearDistance) heard.gain = nearDistance / distance;
    // The last stretch before the far distance fades to nothing, so nothing stops short.
    const float fadeFrom = farDistance * 0.7f;
    if (distance >= farDistance) heard.gain = 0;
    else if (distance > fadeFrom) heard.gain *= (farDistance - distance) / (farDistance - fadeFrom);
    const Transform& ears = facing ? *facing : transform();
    const Vec3 right = ears.right();
    // Near sounds pan less: one at the listener's feet is in both ears.
    heard.pan = std::clamp(glm::dot(offset, right) / (distance + nearDistance), -kWidestPan, kWidestPan);
    return heard;
}

}  // namespace engine
