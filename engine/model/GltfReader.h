#pragma once
#include <optional>
#include <string>

#include "engine/model/Model.h"

namespace engine {

// Reads a glTF 2.0 model (a .glb, or a .gltf with its buffers beside it) into plain
// data: every triangle primitive of every mesh with its normals and colours, and the
// default scene's node tree. Materials go into the corners' colours: a material's base
// colour times the vertex colours, and a material named "Paint..." marks its corners
// as tinted by the drawing material. glTF's right-handed axes are mirrored in x into
// the game's left-handed ones, so a model made facing +z faces the game's forward.
class GltfReader {
public:
    GltfReader() = delete;

    // The model, or nothing with `fault` saying what is wrong (the caller names the file).
    static std::optional<Model> Read(const std::string& path, std::string& fault);
};

}  // namespace engine
