#pragma once
#include "engine/nav/NavMeshVolume.h"

namespace engine {

// Walkable floor: agents walk on the top of this box.
class NavMeshSurface : public NavMeshVolume {};

}  // namespace engine
