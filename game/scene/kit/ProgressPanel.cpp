/*
 * Builds a full-screen progress display under a canvas and hands back pointers to the parts that
 * change later: the panel to switch, the bar to fill and the caption to write. The title is set
 * once here and is not returned. The objects belong to the scene, so the pointers hold only while
 * the panel exists.
 */
#include "game/scene/kit/ProgressPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Scenes {

namespace {
// The size is added to the span between the anchors: with equal anchors it is the full size, with
// anchors at 0 and 1 it is the difference from the parent.
engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            engine::Vec2 at, engine::Vec2 size)
{
    auto& rect = parent.scene().CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return rect;
}
}  // namespace

ProgressPanel ProgressPanel::Build(engine::GameObject& canvas, const std::string& title)
{
    ProgressPanel parts;
    // Stretched over the whole screen; its image takes the pointer, so nothing under it is touched.
    auto& panel = Rect(canvas, "ProgressPanel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& back = panel.gameObject().AddComponent<engine::Image>();
    back.sprite = "screen";   // edge to edge: a rounded plate would show the corners of the screen
    back.color = {0.10f, 0.12f, 0.16f, 1};
    parts.panel = &panel.gameObject();

    // Title, bar and caption are all anchored to the middle, so they keep their spacing at any
    // screen size.
    auto& titleText = Rect(panel.gameObject(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 100}).gameObject().AddComponent<engine::Text>();
    titleText.text = title;
    titleText.fontSize = 64;
    titleText.color = {1, 0.81f, 0.25f, 1};   // the money's gold, as the panels' titles

    auto& barBack = Rect(panel.gameObject(), "BarBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 48});
    barBack.gameObject().AddComponent<engine::Image>().color = {0.25f, 0.27f, 0.32f, 1};
    // Stretched over the bar's back but 8 units smaller each way, 812 by 40 inside 820 by 48, so
    // the back shows as a rim.
    auto& fill = Rect(barBack.gameObject(), "Bar", {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    auto& bar = fill.gameObject().AddComponent<engine::Image>();
    bar.color = {0.98f, 0.74f, 0.18f, 1};
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    parts.bar = &bar;

    auto& caption = Rect(panel.gameObject(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -90}, {880, 80}).gameObject().AddComponent<engine::Text>();
    caption.fontSize = 30;
    // Longer messages break into lines within the 880 width.
    caption.wrap = true;
    parts.caption = &caption;
    return parts;
}

}  // namespace Scenes
