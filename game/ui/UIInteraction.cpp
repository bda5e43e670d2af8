/*
 * Flies icons across the canvas in answer to a UI event. The subscribed handler starts
 * SpawnObjects, which calls MoveToObjectSet once per count; that works out start, target and
 * curve, borrows an icon from a pool and hands it to Fly. Fly runs the move and the scaling side
 * by side, then deactivates the icon, which returns it to the pool. The handler is attached in
 * OnEnable and detached in OnDisable.
 */
#include "game/ui/UIInteraction.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataContainer.h"
#include "game/ui/UIInteractionEvent.h"

namespace Ui {

namespace {
// The share of an animation done after `elapsed` seconds; a time of 0 or less is done at once.
float Share(float elapsed, float actionSpeed) { return actionSpeed > 0 ? elapsed / actionSpeed : 1.0f; }
// Clamped at both ends, so a curve that overshoots cannot carry an icon past its target or end
// scale.
float CurveAt(engine::Ease curve, float t) { return std::clamp(engine::Evaluate(curve, std::min(t, 1.0f)), 0.0f, 1.0f); }
}  // namespace

engine::Camera* UIInteraction::cam() const { return engine::Camera::main(); }

void UIInteraction::Start() { dataContainer = General::DataContainer::dataContainer; }

void UIInteraction::OnEnable() { UIInteractionEvent::OnUIInteractionPlayAction.Subscribe(this, &UIInteraction::UIInteractionPlayAction); }

void UIInteraction::OnDisable()
{
    UIInteractionEvent::OnUIInteractionPlayAction.Unsubscribe(this, &UIInteraction::UIInteractionPlayAction);
}

void UIInteraction::Update()
{
    if (engine::Input::GetKeyDown(engine::Key::P))
        UIInteractionEvent::UIInteractionPlayAction({"Exp", engine::Vec3(0), engine::Vec3(0), engine::Random::RangeInclusive(1, 9)});
}

// Searched from the back, so of two rows with the same type the later one wins.
MyObjectTypeData* UIInteraction::ReturnMyData(const std::string& objectType)
{
    for (auto it = _myObjectTypeDataList.rbegin(); it != _myObjectTypeDataList.rend(); ++it)
        if (it->objectType == objectType) return &*it;
    return nullptr;
}

void UIInteraction::UIInteractionPlayAction(UIInteractionData data) { SpawnObjects(std::move(data)); }

// Takes the data by value because it is read again after each wait. The wait comes first: a count
// of 3 launches after one, two and three delays, a count of 0 or less never.
engine::Task UIInteraction::SpawnObjects(UIInteractionData data)
{
    for (int i = 0; i < data.count; ++i) {
        co_await engine::Delay(_generalDelayBetwenSpawn);
        MoveToObjectSet(data);
    }
}

void UIInteraction::MoveToObjectSet(const UIInteractionData& data)
{
    // Counted even when the type has no row; iconsShown counts just the launched icons.
    ++stepsPlayed;
    MyObjectTypeData* row = ReturnMyData(data.objectType);
    if (!row || !_myCanvas) return;
    engine::Camera* camera = cam();
    engine::Vec3 from(0);
    if (camera) {
        engine::Vec3 screen = camera->WorldToScreenPoint(data.spawnPosition);
        from = {screen.x, screen.y, 0};
    }
    if (data.objectType == "Exp") from += engine::Vec3(engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(-100.0f, 100.0f), 0);
    engine::Vec3 to = data.movePosition;
    // A zero movePosition stands for no target given, so the row's own rect is used if it has one.
    if (to == engine::Vec3(0) && row->rectTransform) to = row->rectTransform->transform().position();
    engine::RectTransform& icon = TakeIcon();
    icon.pivot = {row->pivot.x, row->pivot.y};
    const engine::Ease curve = _curves.empty() ? engine::Ease::Linear : _curves[size_t(engine::Random::Index(int(_curves.size())))];
    if (spawnPos) spawnPos->transform().SetPosition(from);
    if (targetPos) targetPos->transform().SetPosition(to);
    ++iconsShown;
    Fly(icon, from, to, row->targetScale, curve);
}

engine::RectTransform& UIInteraction::TakeIcon()
{
    // Inactive means free: Fly switches an icon off when it lands.
    for (engine::RectTransform* icon : icons_)
        if (!icon->gameObject().activeSelf()) {
            icon->gameObject().SetActive(true);
            return *icon;
        }
    // Grows by one when every icon is in flight; nothing is ever destroyed.
    auto& icon = _myCanvas->scene().CreateObject("FlyingIcon", _myCanvas).AddComponent<engine::RectTransform>();
    icon.sizeDelta = iconSize;
    auto& image = icon.gameObject().AddComponent<engine::Image>();
    image.sprite = "exp";
    image.raycastTarget = false;
    icons_.push_back(&icon);
    return icon;
}

engine::Task UIInteraction::Fly(engine::RectTransform& icon, engine::Vec3 from, engine::Vec3 to, engine::Vec3 endScale, engine::Ease curve)
{
    icon.transform().SetPosition(from);
    // Not awaited, so it runs alongside the move for the same iconSeconds. Starting at scale 1
    // undoes what an earlier flight left on a reused icon.
    ScaleToUIObject(icon, engine::Vec3(1), endScale, iconSeconds, curve);
    co_await MoveObjectInUI(icon, from, to, iconSeconds, curve);
    icon.gameObject().SetActive(false);
}

engine::Task UIInteraction::ScaleToUIObject(engine::RectTransform& rectTransform, engine::Vec3 startScale, engine::Vec3 endScale,
                                            float actionSpeed, engine::Ease curve)
{
    // actionSpeed is a duration in seconds. The end is tested after the write, so the last step
    // reaches the curve's end: with 0.25 s and frames of 0.1 s, t goes 0.4, 0.8, 1.2, and CurveAt
    // cuts the last to 1.
    for (float elapsed = 0;; co_await engine::NextFrame()) {
        elapsed += engine::Time::deltaTime();
        const float t = Share(elapsed, actionSpeed);
        rectTransform.transform().SetLocalScale(startScale + (endScale - startScale) * CurveAt(curve, t));
        if (t >= 1) break;
    }
}

// Steps as ScaleToUIObject does, but Fly awaits this one, so its end decides when the icon is
// hidden.
engine::Task UIInteraction::MoveObjectInUI(engine::RectTransform& rectTransform, engine::Vec3 startPos, engine::Vec3 endPos,
                                           float actionSpeed, engine::Ease curve)
{
    for (float elapsed = 0;; co_await engine::NextFrame()) {
        elapsed += engine::Time::deltaTime();
        const float t = Share(elapsed, actionSpeed);
        rectTransform.transform().SetPosition(startPos + (endPos - startPos) * CurveAt(curve, t));
        if (t >= 1) break;
    }
}

}  // namespace Ui
