/*
 * Builds the shared pieces of the demo scenes: boxes, model looks, camera, canvas, joystick and
 * caption. Floor goes through Block, and Block either adds a plain cube or hands over to Dress,
 * which places a model by its feet and a primitive by its centre. Joystick and Caption need a
 * canvas made beforehand and find the scene through it. The helpers return what they made, so a
 * caller can go on setting it up.
 */
#include "game/scene/demos/DemoKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

engine::GameObject& DemoKit::Floor(engine::Scene& scene, engine::Vec2 size, engine::Vec4 colour)
{
    // The centre lies half the thickness of 1 below zero, so the top face is at -0.5 + 0.5 = 0.
    engine::GameObject& floor = Block(scene, "Floor", {0, -0.5f, 0}, {size.x, 1, size.y}, colour);
    floor.tag = "Ground";
    return floor;
}

engine::GameObject& DemoKit::Block(engine::Scene& scene, const std::string& name, engine::Vec3 at, engine::Vec3 size, engine::Vec4 colour,
                                   const std::string& model, float modelScale)
{
    engine::GameObject& block = scene.CreateObject(name);
    block.transform().SetPosition(at);
    block.AddComponent<engine::BoxCollider>().size = size;
    // A box has its origin at its centre but a model stands on its feet, so Dress gets a point
    // half the height lower: -0.5 for a size.y of 1. The collider keeps `size` whichever look is
    // drawn.
    if (model.empty()) Models::Add(block, engine::MeshKind::Cube, Models::Flat(name, colour), size);
    else Dress(block, model, modelScale, {0, -size.y / 2, 0}, engine::MeshKind::Cube, size, colour);
    return block;
}

engine::GameObject& DemoKit::Dress(engine::GameObject& object, const std::string& model, float modelScale, engine::Vec3 feet,
                                   engine::MeshKind fallback, engine::Vec3 size, engine::Vec4 colour, engine::Vec3 centre)
{
    engine::GameObject& look = Models::Look(object, model, Models::Flat(object.name, colour), fallback, size, modelScale);
    // The choice rests on what Look returned, not on the name asked for, because a named model may
    // not be loaded.
    look.transform().SetLocalPosition(Models::IsModel(look) ? feet : centre);
    return look;
}

engine::GameObject& DemoKit::MainCamera(engine::Scene& scene, engine::Vec3 at, engine::Vec3 target, engine::GameObject* parent)
{
    engine::GameObject& camera = scene.CreateObject("Main Camera", parent);
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.transform().SetLocalPosition(at);
    // With a parent, `at` and `target` are local to it, so the target is turned into a world point
    // using the parent's pose at this moment; place the parent first. Equal points give no
    // direction to look in, so the rotation is then left alone.
    if (at != target) camera.transform().LookAt(parent ? parent->transform().TransformPoint(target) : target);
    return camera;
}

engine::Canvas& DemoKit::Canvas(engine::Scene& scene)
{
    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    return canvas;
}

engine::FloatingJoystick& DemoKit::Joystick(engine::Canvas& canvas)
{
    engine::Scene& scene = canvas.gameObject().scene();
    engine::GameObject& object = scene.CreateObject("Joystick", &canvas.gameObject());
    auto& area = object.AddComponent<engine::RectTransform>();
    area.anchorMin = {0, 0};
    // The anchors alone set the area, as the zero sizeDelta adds nothing: at the reference height
    // that is 1080 * 0.66, about 713 units.
    area.anchorMax = {1, 0.66f};
    area.sizeDelta = {0, 0};
    auto& stick = object.AddComponent<engine::FloatingJoystick>();
    auto round = [&](engine::GameObject& parent, const char* name, float size) -> engine::RectTransform& {
        engine::GameObject& o = scene.CreateObject(name, &parent);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {size, size};
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = name;
        // The circles let the pointer through to the joystick's own area.
        image.raycastTarget = false;
        return rect;
    };
    stick.background = &round(object, "JoystickBackground", 260);
    // The handle is a child of the background and moves along with it, so the background has to
    // exist first.
    stick.handle = &round(stick.background->gameObject(), "JoystickHandle", 110);
    return stick;
}

engine::Text& DemoKit::Caption(engine::Canvas& canvas, const std::string& text)
{
    auto& rect = canvas.gameObject().scene().CreateObject("Caption", &canvas.gameObject()).AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {1600, 80};
    rect.SetAnchoredPosition({0, -60});
    auto& caption = rect.gameObject().AddComponent<engine::Text>();
    caption.text = text;
    caption.fontSize = 32;
    return caption;
}

}  // namespace Scenes
