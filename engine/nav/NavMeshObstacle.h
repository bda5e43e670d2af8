#pragma once
#include "engine/nav/NavMeshVolume.h"

namespace engine {

// A static solid box that agents walk around.
class NavMeshObstacle : public NavMeshVolume {};

}  // namespace engine
