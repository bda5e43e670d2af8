#include "game/area/MaterialTiling.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace EnvironmentObjects {

void MaterialTiling::LateUpdate()
{
    if (!mat) return;
    float k = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    engine::Vec2 offset = mat->mainTextureOffset + dir * k;
    // Keeps the offset small so the float never loses the precision the scroll needs.
    if (offset.x > 100.0f || offset.y > 100.0f) offset = {0, 0};
    mat->mainTextureOffset = offset;
}

}  // namespace EnvironmentObjects
