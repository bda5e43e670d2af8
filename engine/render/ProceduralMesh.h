#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// The low-poly shapes the renderer draws, as plain triangle lists (three corners per
// triangle; the renderer shades faces flat and draws both sides), built once at start. Each fits the
// unit box centred on the origin, so an object's scale is its size in metres: the
// cube, sphere, cylinder and capsule are 1 wide and 1 tall, the plane lies flat
// (1 × 1 at y = 0, facing up) and the quad stands in the xy plane facing both ways.
// Named shapes: "Cone", "Wedge" (a ramp rising along +z), "Ring" (a flat washer);
// any other name is drawn as a cube.
class ProceduralMesh {
public:
    ProceduralMesh() = delete;

    static std::vector<Vec3> Build(MeshKind kind, const std::string& name = "");
};

}  // namespace engine
