/*
 * Builds a named root in a scene and lets the factory fill it, holding hooks back until the tree
 * is complete.
 */
#include "engine/scene/Prefab.h"

#include <cassert>

#include "engine/scene/Scene.h"

namespace engine {

GameObject& Prefab::Instantiate(Scene& scene, GameObject* parent) const
{
    assert(factory_ && "Instantiate of an empty prefab: give the Prefab a factory");
    Scene::BuildScope build(scene);
    GameObject& root = scene.CreateObject(CopyName(name_), parent);
    factory_(root);
    return root;
}

GameObject& Prefab::Instantiate(Scene& scene, const Vec3& position, const Quat& rotation, GameObject* parent) const
{
    // This outer build keeps the nested one from running hooks, so Awake already sees the root at
    // its final placement.
    Scene::BuildScope build(scene);
    GameObject& root = Instantiate(scene, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

}  // namespace engine
