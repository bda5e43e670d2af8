/*
 * Gives scene objects their looks and builds the world-space captions, bars and signs. Look
 * decides between a loaded model and the primitive made by Add, and Place and Row build on it, so
 * they work with or without model files. The drawn shape sits on a child, which leaves the owner's
 * scale free for others to change. Loop animates parts of a finished look, so it has to come after
 * Look. FillBar and Sign share one plate helper and return the component on its covering child,
 * not the plate.
 */
#include "game/scene/kit/Models.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/model/ModelLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Scenes {

const std::vector<std::string>& Models::Names()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = {
        "worker", "customer", "customer_cap", "magnet", "arrow",
        "car_rust_hatch", "car_city_coupe", "car_family_van", "car_sport_gt",
        "grinder_0", "grinder_1", "grinder_2", "grinder_3",
        "box", "barrel", "carrier", "junk_panel", "junk_pipe", "junk_can", "paint_can", "paint_bucket", "paint_tube",
        "car_machine", "machine_hatch", "machine_arm", "box_lift", "conveyor", "junk_bin",
        "bill", "bill_stack", "sell_desk", "sell_zone", "money_mat", "pay_spot", "station_pad", "station_console",
        "sign_grinder", "sign_lift", "sign_car", "sign_workers", "sign_upgrades",
        "floor_tile", "lane", "wall_panel", "hall_door", "ground", "fence", "scrap_heap", "tyre_stack",
    };
    return names;
}

engine::GameObject& Models::Look(engine::GameObject& root, const std::string& model, std::shared_ptr<engine::Material> material,
                                 engine::MeshKind fallback, engine::Vec3 size, float modelScale)
{
    // The material is copied here, not moved, because the fallback below still needs it when
    // Instantiate returns null. Only one of the two sizes counts: modelScale for a model, size for
    // the primitive.
    if (engine::GameObject* made = engine::ModelLibrary::Instantiate(root, model, material)) {
        made->transform().SetLocalScale(modelScale);
        return *made;
    }
    return Add(root, fallback, std::move(material), size).gameObject();
}

engine::GameObject& Models::Place(engine::GameObject& parent, const std::string& model, std::shared_ptr<engine::Material> look,
                                  engine::Vec3 at, float turnDegrees)
{
    engine::GameObject& piece = parent.scene().CreateObject(model, &parent);
    // The position is in world space but the turn is local, so a rotated parent adds its own
    // rotation to turnDegrees.
    piece.transform().SetPosition(at);
    piece.transform().SetLocalEulerAngles({0, turnDegrees, 0});
    Look(piece, model, std::move(look), engine::MeshKind::Cube, engine::Vec3(1));
    return piece;
}

void Models::Row(engine::GameObject& parent, const std::string& model, const std::shared_ptr<engine::Material>& look, engine::Vec3 from,
                 engine::Vec3 to, float step)
{
    // The heading uses only x and z: a run along +x gives atan2 = 90 and a turn of 0, a run along
    // +z gives 0 and a turn of -90. A difference in height would lengthen the row without tilting
    // its pieces.
    const engine::Vec3 run = to - from;
    const float length = engine::Math::Magnitude(run);
    // Rounds to the nearest whole number of pieces, at least one, so a run shorter than half a
    // step does not divide by zero below. A length of 10 with a step of 3 gives 3 pieces. The step
    // itself must be above zero.
    const int count = std::max(1, int(std::round(length / step)));
    // Turned so that the piece's own x runs along the row.
    const float turn = std::atan2(run.x, run.z) * engine::Math::Rad2Deg - 90;
    // Each piece is centred in its equal share of the run, hence the added half: three pieces sit
    // at 1/6, 3/6 and 5/6 of the way.
    for (int i = 0; i < count; ++i) {
        engine::GameObject& piece = Place(parent, model, look, from + run * ((float(i) + 0.5f) / float(count)), turn);
        // The share of the run divided by the step is the stretch along x: 10 / 3 / 3 is about
        // 1.11, which closes the gaps that rounding the count would leave.
        piece.transform().SetLocalScale({length / float(count) / step, 1, 1});
        // A wall's blob would lie on both sides of it as a dark smudge.
        for (auto* r : piece.GetComponentsInChildren<engine::MeshRenderer>(true)) r->castShadows = false;
    }
}

void Models::Loop(engine::GameObject& model, engine::Transform& part, std::function<engine::ClipPose(float seconds)> motion)
{
    static constexpr int kRun = engine::Animator::StringToHash("Run");
    // One animator serves all the loops of a model, so a second call for another part only adds a
    // clip. An animator found here is taken to have the "Run" parameter already, as it is declared
    // only together with a new one.
    auto* animator = model.GetComponent<engine::Animator>();
    if (!animator) {
        animator = &model.AddComponent<engine::Animator>();
        animator->AddParameter(kRun, engine::AnimatorParameterType::Float, 1);
    }
    // The clip owns the motion, so whatever the function captured must stay valid as long as the
    // animator does. Only the time is passed on; the value of "Run" does not reach the motion.
    animator->AddClip(kRun, part, [motion = std::move(motion)](const engine::ClipInput& in) { return motion(in.time); });
}

// Rests on the child name that Add uses; change the two together, and give no model file that
// name.
bool Models::IsModel(const engine::GameObject& look) { return look.name != "Model"; }

bool Models::Has(const std::string& model) { return engine::ModelLibrary::Find(model) != nullptr; }

engine::Transform* Models::Part(engine::GameObject& root, const std::string& part) { return engine::ModelLibrary::FindPart(root, part); }

// Each call makes a new material, even for the same name. To let several objects share one, keep
// the pointer and pass it on.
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
    // The size is a scale on the child alone, so the root keeps its own.
    model.transform().SetLocalScale(size);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

engine::Prefab Models::Primitive(const std::string& name, engine::MeshKind mesh, engine::Vec4 colour, engine::Vec3 size)
{
    // Made once, outside the lambda, which keeps the pointer by value: the material lives as long
    // as the prefab, and recolouring it shows on every copy.
    auto material = Flat(name, colour);
    return engine::Prefab(name, [=](engine::GameObject& root) { Add(root, mesh, material, size); });
}

engine::Text& Models::Label(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, float fontSize,
                            engine::Vec4 colour)
{
    engine::GameObject& label = parent.scene().CreateObject(name, &parent);
    label.transform().SetLocalPosition(at);
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = size;
    // The text is left without a caption; the caller sets it through the returned reference.
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = colour;
    // At least as wide as asked, wider for a longer caption: it never runs out of its box.
    auto& fit = label.AddComponent<engine::FitToText>();
    fit.text = &text;
    // Shares the spare height between top and bottom: a box 0.5 high with a font of 0.3 gets 0.1
    // on each side. A font taller than the box gets 0 instead of a negative padding.
    fit.padding = {0.1f, std::max(0.0f, (size.y - fontSize) * 0.5f)};
    fit.minWidth = size.x;
    // Far wider than a caption needs, so in practice the width has only a lower limit.
    fit.maxWidth = 1e4f;
    return text;
}

namespace {
// A world-space plate of `colour` with one child that covers it.
engine::GameObject& PlateWithCover(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, engine::Vec4 colour,
                                   const std::string& cover)
{
    engine::GameObject& plate = parent.scene().CreateObject(name, &parent);
    plate.transform().SetLocalPosition(at);
    auto& canvas = plate.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = size;
    plate.AddComponent<engine::Image>().color = colour;
    engine::GameObject& child = parent.scene().CreateObject(cover, &plate);
    auto& rect = child.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size difference make the child follow the plate's size
    // exactly, without the size being repeated here.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return child;
}
}  // namespace

engine::Image& Models::FillBar(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, engine::Vec4 colour)
{
    // The backing is black at 0.6 alpha, so the scene stays faintly visible behind the empty part
    // of the bar.
    auto& image = PlateWithCover(parent, name, at, size, {0, 0, 0, 0.6f}, "Fill").AddComponent<engine::Image>();
    image.color = colour;
    image.SetFillAmount(0);
    return image;
}

engine::Text& Models::Sign(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, const std::string& caption,
                           float fontSize, engine::Vec4 plate, engine::Vec4 colour)
{
    // Unlike Label, nothing here fits the plate to its text, so the caller must choose a size that
    // holds the caption.
    auto& text = PlateWithCover(parent, name, at, size, plate, "Caption").AddComponent<engine::Text>();
    text.text = caption;
    text.fontSize = fontSize;
    text.color = colour;
    return text;
}

}  // namespace Scenes
