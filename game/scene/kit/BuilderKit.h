#pragma once
#include <string>

#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace Scenes {

// Small pieces every builder of the factory uses: named points and trigger volumes.
class BuilderKit {
public:
    BuilderKit() = delete;

    // An empty object at `at` (local to `parent`): a spot others move to or look at.
    static engine::GameObject& Point(engine::GameObject& parent, const std::string& name, const engine::Vec3& at);
    // A box trigger volume of `size` on `object`, its centre at `center`.
    static engine::BoxCollider& Trigger(engine::GameObject& object, const engine::Vec3& size, const engine::Vec3& center);
    // The same standing on the object's origin: its centre half its height up.
    static engine::BoxCollider& FloorTrigger(engine::GameObject& object, const engine::Vec3& size);
};

}  // namespace Scenes
