#pragma once
#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace Scenes {

// The factory's concrete floor under everything, a hair below the floor line so the
// stations' own floor plates (money area, pads) always draw on top of it. A look only:
// the figures walk on their own constraint, not on this.
void BuildFloor(engine::Scene& scene, const engine::Vec3& centre, float size);

}  // namespace Scenes
