#include "game/scene/kit/Models.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
    model.transform().SetLocalScale(size);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

engine::Prefab Models::Primitive(const std::string& name, engine::MeshKind mesh, engine::Vec4 colour, engine::Vec3 size)
{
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
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = colour;
    return text;
}

engine::Image& Models::FillBar(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size, engine::Vec4 colour)
{
    engine::GameObject& bar = parent.scene().CreateObject(name, &parent);
    bar.transform().SetLocalPosition(at);
    auto& canvas = bar.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = size;
    bar.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    engine::GameObject& fill = parent.scene().CreateObject("Fill", &bar);
    auto& rect = fill.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    auto& image = fill.AddComponent<engine::Image>();
    image.color = colour;
    image.SetFillAmount(0);
    return image;
}

}  // namespace Scenes
