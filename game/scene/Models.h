#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
}

namespace Scenes {

// Simple primitive looks for the factory's objects: a coloured mesh on a child named
// "Model", so the object's own scale stays 1 for tweens and game code.
class Models {
public:
    Models() = delete;

    static std::shared_ptr<engine::Material> Flat(const std::string& name, engine::Vec4 colour);
    static engine::MeshRenderer& Add(engine::GameObject& root, engine::MeshKind mesh, std::shared_ptr<engine::Material> material,
                                     engine::Vec3 size);
    // A template that is just such a model (its copies share one material).
    static engine::Prefab Primitive(const std::string& name, engine::MeshKind mesh, engine::Vec4 colour, engine::Vec3 size);
};

}  // namespace Scenes
