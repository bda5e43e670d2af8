#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Canvas;
class FloatingJoystick;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Scenes {

// The pieces every small demo scene of the library is made of.
class DemoKit {
public:
    DemoKit() = delete;

    // A static floor of `size` metres, its top at height 0, tagged "Ground".
    static engine::GameObject& Floor(engine::Scene& scene, engine::Vec2 size, engine::Vec4 colour = {0.45f, 0.5f, 0.45f, 1});
    // A static box standing on the floor; drawn from the game's `model` (standing on the
    // box's bottom, at `modelScale`) where one is named and models are loaded.
    static engine::GameObject& Block(engine::Scene& scene, const std::string& name, engine::Vec3 at, engine::Vec3 size, engine::Vec4 colour,
                                     const std::string& model = "", float modelScale = 1);
    // The look of `object`: the game's model `model` at `modelScale`, its origin (its feet)
    // at `feet`, where models are loaded; else the primitive `fallback` of `size` centred
    // at `centre`. Both local to `object`.
    static engine::GameObject& Dress(engine::GameObject& object, const std::string& model, float modelScale, engine::Vec3 feet,
                                     engine::MeshKind fallback, engine::Vec3 size, engine::Vec4 colour, engine::Vec3 centre = engine::Vec3(0));
    // The main camera at `at` looking at `target`; `parent` may carry it.
    static engine::GameObject& MainCamera(engine::Scene& scene, engine::Vec3 at, engine::Vec3 target, engine::GameObject* parent = nullptr);
    // A screen-space canvas at the 1920×1080 reference.
    static engine::Canvas& Canvas(engine::Scene& scene);
    // The floating joystick over the lower two thirds of the screen.
    static engine::FloatingJoystick& Joystick(engine::Canvas& canvas);
    // A caption at the top of the screen saying how to play the demo.
    static engine::Text& Caption(engine::Canvas& canvas, const std::string& text);
};

}  // namespace Scenes
