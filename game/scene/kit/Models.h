#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class Text;
}  // namespace engine

namespace Scenes {

// The looks of the factory's objects: a model from assets/models drawn under the object,
// or, where no model is loaded (a headless game loads none), a coloured primitive on a
// child named "Model". Either way the object's own scale stays 1 for tweens and game code.
class Models {
public:
    Models() = delete;

    // Every model the game draws, by file name: a window loads them all at start.
    static const std::vector<std::string>& Names();
    // The model `model` under `root`, its "Paint" surfaces in `material`'s colour; where it
    // is not loaded, the primitive `fallback` of `size` instead. The object that was made.
    // A model is drawn at `modelScale` (it is made at its size in metres).
    static engine::GameObject& Look(engine::GameObject& root, const std::string& model, std::shared_ptr<engine::Material> material,
                                    engine::MeshKind fallback, engine::Vec3 size, float modelScale = 1);
    // Whether what Look made is the model (else it is the primitive, centred on its object).
    static bool IsModel(const engine::GameObject& look);
    // Whether the model `model` is loaded: where it is, its object's plain parts (walls,
    // pads) are drawn by the model and need no primitive looks of their own.
    static bool Has(const std::string& model);
    // The tag of the hall and the yard round the stations: scenery, which the view of the
    // whole factory leaves out when it frames the stations.
    static constexpr const char* kSceneryTag = "Scenery";
    // The model `model` on an object of its own under `parent`, at `at` (world) and turned
    // `turnDegrees` about the up axis: a prop or a piece of the hall.
    static engine::GameObject& Place(engine::GameObject& parent, const std::string& model, std::shared_ptr<engine::Material> look,
                                     engine::Vec3 at, float turnDegrees = 0);
    // Pieces `step` metres wide (wall panels, fence segments, made along x) side by side
    // from `from` to `to`, each stretched a little so that they meet both ends; they cast
    // no blob shadows.
    static void Row(engine::GameObject& parent, const std::string& model, const std::shared_ptr<engine::Material>& look, engine::Vec3 from,
                    engine::Vec3 to, float step);
    // Keeps `part` (of a model made by Look) moving for as long as the game runs: each frame
    // its rest placement plus `motion` of the seconds of game time it has run, so a paused
    // game holds it. Driven by an animator on `model`, the object Look made.
    static void Loop(engine::GameObject& model, engine::Transform& part, std::function<engine::ClipPose(float seconds)> motion);
    // The part named `part` of a model made by Look under `root`, or null (no model loaded).
    static engine::Transform* Part(engine::GameObject& root, const std::string& part);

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
    // A caption in the world on a coloured plate (a clear one for none); the plate is the
    // caption's parent, the object to switch on and off.
    static engine::Text& Sign(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, const std::string& caption,
                              float fontSize, engine::Vec4 plate, engine::Vec4 colour);
};

}  // namespace Scenes
