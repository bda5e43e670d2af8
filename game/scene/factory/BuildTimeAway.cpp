#include "game/scene/factory/BuildTimeAway.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TimeAway.h"
#include "game/scene/assets/TimeAwayAssets.h"
#include "game/scene/kit/ProgressPanel.h"

namespace Scenes {

namespace {
engine::RectTransform& Centred(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size)
{
    auto& rect = parent.scene().CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return rect;
}
}  // namespace

General::TimeAway& BuildTimeAway(engine::Scene& scene, const engine::Canvas& canvas, const TimeAwayAssets& assets)
{
    auto& overlay = scene.CreateObject("TimeAwayCanvas").AddComponent<engine::Canvas>();
    overlay.scaleMode = canvas.scaleMode;
    overlay.referenceResolution = canvas.referenceResolution;
    overlay.matchWidthOrHeight = canvas.matchWidthOrHeight;
    overlay.minimumSize = {960, 800};   // the progress panel's title; the summary clear of the money counter
    overlay.sortingOrder = canvas.sortingOrder + 100;   // over the game's interface and the tutorial

    auto& away = overlay.gameObject().AddComponent<General::TimeAway>();
    away.maxSeconds = assets.maxSeconds;
    away.minSeconds = assets.minSeconds;

    ProgressPanel progress = ProgressPanel::Build(overlay.gameObject(), "Welcome back");
    away.progressPanel = progress.panel;
    away.progressBar = progress.bar;
    away.progressText = progress.caption;

    // The summary in the upgrade panels' dress: a title, what was made, and OK.
    auto& summary = Centred(overlay.gameObject(), "TimeAwaySummary", {0, 0}, {760, 600});
    summary.gameObject().AddComponent<engine::Image>().color = {0.1f, 0.11f, 0.14f, 0.95f};
    auto& title = Centred(summary.gameObject(), "Title", {0, 240}, {700, 80}).gameObject().AddComponent<engine::Text>();
    title.text = "WELCOME BACK";
    title.fontSize = 52;
    title.color = {1, 0.81f, 0.25f, 1};
    auto& text = Centred(summary.gameObject(), "Text", {0, 30}, {700, 330}).gameObject().AddComponent<engine::Text>();
    text.fontSize = 34;
    text.wrap = true;   // the longest line (the time away beyond the most the factory runs) takes two
    auto& ok = Centred(summary.gameObject(), "OkButton", {0, -220}, {240, 90});
    ok.gameObject().AddComponent<engine::Image>().color = {0.3f, 0.77f, 0.42f, 1};
    auto& okText = Centred(ok.gameObject(), "Label", {0, 0}, {240, 90}).gameObject().AddComponent<engine::Text>();
    okText.text = "OK";
    okText.fontSize = 40;
    away.summaryPanel = &summary.gameObject();
    away.summaryText = &text;
    away.summaryButton = &ok.gameObject().AddComponent<engine::Button>();
    // Both are shown only when there is time away to tell; built on, they would be drawn
    // over a new game's first frame before the component starts.
    progress.panel->SetActive(false);
    summary.gameObject().SetActive(false);
    return away;
}

}  // namespace Scenes
