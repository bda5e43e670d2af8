/*
 * Shows the stored car count against a goal and switches its object off once the goal is reached.
 * The count is read afresh from Prefs at start and after each sale, so the event's arguments are
 * not needed.
 */
#include "game/upgrade/CarCountAreaOpen.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"

namespace General {

void CarCountAreaOpen::Start() { Refresh(); }

void CarCountAreaOpen::OnEnable() { GameEvents::onCarSold.Subscribe(this, &CarCountAreaOpen::CarSold); }

void CarCountAreaOpen::OnDisable() { GameEvents::onCarSold.Unsubscribe(this, &CarCountAreaOpen::CarSold); }

void CarCountAreaOpen::CarSold(int /*id*/, Area::CarController* /*cc*/) { Refresh(); }

void CarCountAreaOpen::Refresh()
{
    // With a maxCount of 10, a stored 9 shows "9/10" and a stored 10 hides the object.
    if (engine::Prefs::GetInt("CarCount") < maxCount)
        SetText();
    else
        gameObject().SetActive(false);
}

void CarCountAreaOpen::SetText()
{
    if (countText) countText->text = std::to_string(engine::Prefs::GetInt("CarCount")) + "/" + std::to_string(maxCount);
}

}  // namespace General
