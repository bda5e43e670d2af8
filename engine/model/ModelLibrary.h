#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/model/Model.h"

namespace engine {

class GameObject;
class Material;
class Transform;

// The models the game draws, read once at start by name ("grinder" for grinder.glb).
// A windowed game loads the folder before it builds its scenes; a headless one loads
// nothing, so there Instantiate builds nothing and the scene holds no drawing parts.
// A renderer finds a model's mesh by the mesh name its parts carry ("grinder#2").
class ModelLibrary {
public:
    ModelLibrary() = delete;

    // "<folder>/<name>.glb" for each name. False at the first file that is missing or
    // cannot be read, with `fault` naming the file and what is wrong.
    static bool Load(const std::string& folder, const std::vector<std::string>& names, std::string& fault);
    static void Add(Model model);
    static void Clear();
    static bool empty();

    static const Model* Find(const std::string& name);
    // A mesh by the name a part's renderer carries: "<model>#<mesh index>".
    static const ModelMesh* FindMesh(const std::string& meshName);

    // The model's parts as objects under `parent` (each node a child object placed as in
    // the file, each mesh drawn by a MeshRenderer with `material`), below one object named
    // after the model; that object, or null when the model is not loaded. Only the file's
    // top parts cast shadows, not the parts hung from them, so a figure throws one shadow
    // and not one per limb.
    static GameObject* Instantiate(GameObject& parent, const std::string& name, std::shared_ptr<Material> material);
    // The part named `name` at or below `root`, or null.
    static Transform* FindPart(GameObject& root, const std::string& name);
};

}  // namespace engine
