/*
 * Turns the zone event into scale tweens on the two upgrade panels. A call to SetCanvas gives both
 * panels a new goal, so at most one is headed for full size, and then both redraw their cards. The
 * event reaches this component only between OnEnable and OnDisable.
 */
#include "game/ui/UpgradeCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/ui/CharacterUpgradeCanvas.h"
#include "game/ui/StaffUpgradeCanvas.h"

namespace Ui {

namespace {
void ScaleTo(engine::Component* panel, bool shown)
{
    if (!panel) return;
    engine::Transform& t = panel->transform();
    // A zone left and entered again at once: the newer wish wins, not a tug of two tweens.
    engine::Tweens::Kill(t);
    // Hiding is a scale of 0; the panel's object stays active.
    engine::Tweens::Scale(t, shown ? 1.0f : 0.0f, UpgradeCanvas::kTweenSeconds);
}
}  // namespace

void UpgradeCanvas::OnEnable() { General::GameEvents::onUpgradeCanvasInteraction.Subscribe(this, &UpgradeCanvas::SetCanvas); }

void UpgradeCanvas::OnDisable() { General::GameEvents::onUpgradeCanvasInteraction.Unsubscribe(this, &UpgradeCanvas::SetCanvas); }

void UpgradeCanvas::SetCanvas(UpgradeCanvasType canvasType, bool state)
{
    General::SoundManager::SoundPlay(state ? General::SoundType::PanelOpenSound : General::SoundType::PanelCloseSound);
    // Staff with true sends the player's panel to 0 and the workers' to 1; with false both go to
    // 0, whichever type is named.
    ScaleTo(charCanvas, canvasType == UpgradeCanvasType::Character && state);
    ScaleTo(staffCanvas, canvasType == UpgradeCanvasType::Staff && state);
    if (charCanvas) charCanvas->SetCards();
    if (staffCanvas) staffCanvas->SetCards();
}

void UpgradeCanvas::DoneButton()
{
    SetCanvas(UpgradeCanvasType::Character, false);
    SetCanvas(UpgradeCanvasType::Staff, false);
}

}  // namespace Ui
