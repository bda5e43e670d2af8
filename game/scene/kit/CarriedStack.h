#pragma once
#include "engine/math/Math.h"

namespace Scenes {

// Where a figure holds its stack of boxes or barrels, from its feet (in front of it, at
// the hands), and how far apart the stacked ones stand, in metres. The values here are
// the shipped ones (assets/factory.json's "carriedStack"), for figures a test builds by hand.
struct CarriedStack {
    engine::Vec3 at{0, 0.8f, 0.65f};
    float step = 0.46f;
};

}  // namespace Scenes
