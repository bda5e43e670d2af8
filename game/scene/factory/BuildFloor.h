#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "game/scene/assets/LayoutAssets.h"
#include "game/scene/assets/LineAssets.h"

namespace engine {
class Scene;
}

namespace Scenes {

// The factory's floor under everything, a hair below the floor line so the stations' own
// floor plates (money area, pads) always draw on top of it: the yard's ground `size`
// metres across round the hall's middle, and where models are loaded the hall on it (tiles over
// the factory floor, lanes along each line's walkway, walls at the back and sides, a
// fence along the front) and the props of the layout (scrap heaps, tyres). Looks only:
// the figures walk on their own constraint, not on this.
void BuildFloor(engine::Scene& scene, float size, const std::vector<LineSpot>& lines, const LayoutAssets& layout);

}  // namespace Scenes
