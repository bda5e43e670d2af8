#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/demos/DemoKit.h"
#include "game/scene/demos/DemoLog.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/ui/TestListManager.h"
#include "game/ui/UIInteraction.h"

namespace Scenes {

namespace {
constexpr float kSlotSpacing = 330;

engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size)
{
    auto& rect = parent.scene().CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return rect;
}

engine::Text& Label(engine::GameObject& parent, const std::string& text, engine::Vec2 at, float size)
{
    auto& label = Rect(parent, "Label", at, {280, 60}).gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    return label;
}
}  // namespace

// The animated item list: four slots fill with panels one after another; each panel's
// "Upgrade" sends it away, the others slide left and a new one flies in. The key P flies
// experience icons from the middle of the view to a counter.
void BuildItemListDemo(engine::Scene& scene)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "itemlist";
    DemoKit::MainCamera(scene, {0, 0, -10}, {0, 0, 0});
    engine::Canvas& canvas = DemoKit::Canvas(scene);
    DemoKit::Caption(canvas, "Upgrade sends an item away; the next one flies in - P flies experience icons to the counter");
    // The experience counter in the top-left corner that P's icons fly to.
    auto& counter = Rect(canvas.gameObject(), "ExpCounter", {0, 0}, {160, 60});
    counter.anchorMin = counter.anchorMax = {0, 1};
    counter.SetAnchoredPosition({120, -60});
    Label(counter.gameObject(), "EXP", {0, 0}, 36);
    auto& icons = canvas.gameObject().AddComponent<Ui::UIInteraction>();
    icons._myCanvas = &canvas.gameObject();
    icons._myObjectTypeDataList = {{"Exp", &counter, engine::Vec3(0.6f), {0.5f, 0.5f, 0}}};
    engine::GameObject& row = Rect(canvas.gameObject(), "Row", {0, 0}, {1400, 420}).gameObject();

    auto& list = row.AddComponent<Ui::TestListManager>();
    list.moveXPosValue = kSlotSpacing;
    const engine::Vec4 colours[] = {{0.85f, 0.35f, 0.3f, 1}, {0.3f, 0.7f, 0.4f, 1}, {0.3f, 0.5f, 0.85f, 1}, {0.85f, 0.7f, 0.25f, 1},
                                    {0.6f, 0.4f, 0.8f, 1},  {0.4f, 0.75f, 0.8f, 1}};
    for (int i = 0; i < 6; ++i) {
        // The first four panels' places are the four slots; the spares wait beyond them.
        auto& panel = Rect(row, "Item" + std::to_string(i + 1), {-1.5f * kSlotSpacing + kSlotSpacing * float(i), 0}, {300, 380});
        panel.gameObject().AddComponent<engine::Image>().color = colours[i];
        Label(panel.gameObject(), "Item " + std::to_string(i + 1), {0, 120}, 40);
        auto& buttonRect = Rect(panel.gameObject(), "UpgradeButton", {0, -120}, {220, 80});
        buttonRect.gameObject().AddComponent<engine::Image>().color = {1, 1, 1, 1};
        Label(buttonRect.gameObject(), "Upgrade", {0, 0}, 32).color = {0.1f, 0.1f, 0.1f, 1};
        auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
        if (i < 4) list.UIMainDataList.emplace_back(engine::Vec3(0), false, i);
        list.UIItemDataList.emplace_back(&panel.gameObject(), &button, false, 0);
    }
    list._mainStartPoss = {&Rect(row, "EnterFrom", {900, -500}, {10, 10}).transform(), &Rect(row, "EnterVia", {700, 0}, {10, 10}).transform()};

    auto& log = scene.CreateObject("DemoLog").AddComponent<DemoLog>();
    log.scene = "itemlist";
    log.line = [&list] {
        int shown = 0;
        for (const Ui::UIItemData& item : list.UIItemDataList) shown += item.isActive ? 1 : 0;
        return std::to_string(shown) + " items shown" + (list.isMoving() ? ", moving" : "");
    };
}

}  // namespace Scenes
