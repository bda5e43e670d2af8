#pragma once
#include "engine/nav/NavMeshVolume.h"

namespace engine {

// Walkable floor: agents walk on the top of this box, or of the object's box collider
// when it has one (so the floor's size is authored once).
class NavMeshSurface : public NavMeshVolume {};

}  // namespace engine
