/*
 * Builds the plain coloured shapes that stand in for models. Flat makes a material, Add hangs a
 * mesh with it on a child object, and Primitive wraps the two in a prefab that repeats Add for
 * each copy.
 */
#include "game/scene/Models.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Scenes {

std::shared_ptr<engine::Material> Models::Flat(const std::string& name, engine::Vec4 colour)
{
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = colour;
    return material;
}

engine::MeshRenderer& Models::Add(engine::GameObject& root, engine::MeshKind mesh, std::shared_ptr<engine::Material> material,
                                  engine::Vec3 size)
{
    engine::GameObject& model = root.scene().CreateObject("Model", &root);
    // The size goes on the child, so the root's own scale is untouched.
    model.transform().SetLocalScale(size);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

engine::Prefab Models::Primitive(const std::string& name, engine::MeshKind mesh, engine::Vec4 colour, engine::Vec3 size)
{
    // Made once, outside the lambda, which keeps a shared pointer to it. Recolouring this material
    // therefore recolours every copy.
    auto material = Flat(name, colour);
    return engine::Prefab(name, [=](engine::GameObject& root) { Add(root, mesh, material, size); });
}

}  // namespace Scenes
