#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
}  // namespace engine

namespace Scenes {

// Small pieces every builder of the factory uses: named points, plain drawn parts and
// trigger volumes.
class BuilderKit {
public:
    BuilderKit() = delete;

    // An empty object at `at` (local to `parent`): a spot others move to or look at.
    static engine::GameObject& Point(engine::GameObject& parent, const std::string& name, const engine::Vec3& at);
    // A primitive of `size` drawn at `at` under `parent`, its mesh on a child (Models::Add)
    // so that the part's own scale stays 1; a solid one also stops figures. The part.
    static engine::GameObject& Part(engine::GameObject& parent, const std::string& name, const engine::Vec3& at, engine::MeshKind mesh,
                                    std::shared_ptr<engine::Material> material, const engine::Vec3& size, bool solid = false);
    // A part that only stops figures (a model draws it): a static box of `size` at `at`.
    static engine::GameObject& Solid(engine::GameObject& parent, const std::string& name, const engine::Vec3& at, const engine::Vec3& size);
    // A box trigger volume of `size` on `object`, its centre at `center`.
    static engine::BoxCollider& Trigger(engine::GameObject& object, const engine::Vec3& size, const engine::Vec3& center);
    // The same standing on the object's origin: its centre half its height up.
    static engine::BoxCollider& FloorTrigger(engine::GameObject& object, const engine::Vec3& size);
};

}  // namespace Scenes
