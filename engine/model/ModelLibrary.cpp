/*
 * Keeps the loaded models in one process-wide map keyed by name and builds scene objects from
 * them. Load fills the map, Instantiate copies a model's node tree into a scene, and each drawn
 * part carries only a text key, which FindMesh resolves against the same map. Pointers from Find
 * and FindMesh must not be kept across Clear or across an Add of the same name.
 */
#include "engine/model/ModelLibrary.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/model/GltfReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::map<std::string, Model, std::less<>>& Models()
{
    // The transparent std::less<> lets FindMesh search with a string_view without building a
    // string.
    static std::map<std::string, Model, std::less<>> models;
    return models;
}
}  // namespace

// Models read before the failing one stay in the library.
bool ModelLibrary::Load(const std::string& folder, const std::vector<std::string>& names, std::string& fault)
{
    for (const std::string& name : names) {
        const std::string path = (std::filesystem::path(folder) / (name + ".glb")).string();
        std::string why;
        auto model = GltfReader::Read(path, why);
        if (!model) {
            fault = "the model '" + path + "' cannot be used: " + why;
            return false;
        }
        Add(std::move(*model));
    }
    return true;
}

void ModelLibrary::Add(Model model)
{
    // The key is a separate copy because the same call moves the model, its name included, into
    // the map. An equal name replaces the earlier model.
    std::string name = model.name;
    Models().insert_or_assign(std::move(name), std::move(model));
}

void ModelLibrary::Clear() { Models().clear(); }

bool ModelLibrary::empty() { return Models().empty(); }

const Model* ModelLibrary::Find(const std::string& name)
{
    auto it = Models().find(name);
    return it == Models().end() ? nullptr : &it->second;
}

const ModelMesh* ModelLibrary::FindMesh(const std::string& meshName)
{
    const size_t hash = meshName.rfind('#');
    if (hash == std::string::npos) return nullptr;
    auto it = Models().find(std::string_view(meshName).substr(0, hash));
    if (it == Models().end()) return nullptr;
    char* end = nullptr;
    const long index = std::strtol(meshName.c_str() + hash + 1, &end, 10);
    // For "grinder#2" the hash is at 7 and the index is 2. A missing number, trailing text as in
    // "grinder#2x", a negative index or one past the last mesh gives null.
    if (end == meshName.c_str() + hash + 1 || *end != '\0' || index < 0 || size_t(index) >= it->second.meshes.size()) return nullptr;
    return &it->second.meshes[size_t(index)];
}

GameObject* ModelLibrary::Instantiate(GameObject& parent, const std::string& name, std::shared_ptr<Material> material)
{
    const Model* model = Find(name);
    if (!model) return nullptr;
    Scene& scene = parent.scene();
    GameObject& root = scene.CreateObject(name, &parent);
    std::vector<GameObject*> made;
    made.reserve(model->nodes.size());
    for (const ModelNode& node : model->nodes) {
        // Relies on parents preceding their children: made[i] is already node i's object.
        GameObject* above = node.parent >= 0 ? made[size_t(node.parent)] : &root;
        GameObject& part = scene.CreateObject(node.name, above);
        part.transform().SetLocalPosition(node.position);
        part.transform().SetLocalRotation(node.rotation);
        part.transform().SetLocalScale(node.scale);
        if (node.mesh >= 0) {
            auto& renderer = part.AddComponent<MeshRenderer>();
            renderer.mesh = MeshKind::Named;
            renderer.meshName = name + "#" + std::to_string(node.mesh);
            renderer.SetSharedMaterial(material);
        }
        made.push_back(&part);
    }
    return &root;
}

Transform* ModelLibrary::FindPart(GameObject& root, const std::string& name)
{
    // The root is tested first, so a node named like the model is hidden by the object Instantiate
    // puts above it.
    if (root.name == name) return &root.transform();
    for (Transform* child : root.transform().children())
        if (Transform* found = FindPart(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace engine
