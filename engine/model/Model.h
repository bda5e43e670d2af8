#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// One corner of a model's triangle. `color.a` says how much the drawing material's
// colour tints the corner: 1 on surfaces painted per object (a car's body, a worker's
// shirt), 0 on those that keep their own colour (tyres, windows, skin).
struct ModelVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec4 color{1};
};

// A triangle list (three corners per triangle) and the box round it.
struct ModelMesh {
    std::vector<ModelVertex> vertices;
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};
};

// A part of a model, placed relative to its parent part; moving parts are nodes of their
// own ("Teeth", "ArmLeft"), so the game turns them by name.
struct ModelNode {
    std::string name;
    int parent = -1;     // index into the model's nodes; every parent comes before its children
    int mesh = -1;       // index into the model's meshes, or -1 for a bare joint
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

// What a model file holds, as plain data: no drawing resources, so it loads anywhere.
struct Model {
    std::string name;    // the file's name without its folder and extension
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;

    int FindNode(const std::string& nodeName) const
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == nodeName) return int(i);
        return -1;
    }
};

}  // namespace engine
