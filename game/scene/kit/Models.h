#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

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
    // A caption floating at `at` (local to `parent`) on a world-space canvas of `size` metres.
    static engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, float fontSize,
                               engine::Vec4 colour);
    // A dark bar floating at `at` that fills from the left in `colour`; returns the fill,
    // whose parent is the bar. It starts empty.
    static engine::Image& FillBar(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, engine::Vec4 colour);
};

}  // namespace Scenes
