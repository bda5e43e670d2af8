/*
 * Turns the player's trigger contacts into open and close requests for one upgrade panel;
 * colliders without the Player tag raise nothing.
 */
#include "game/upgrade/UpgradePanelZone.h"

#include "engine/physics/Collider.h"
#include "game/core/GameEvents.h"

namespace Upgrade {

void UpgradePanelZone::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player")) General::GameEvents::UpgradeCanvasInteraction(panel_, true);
}

void UpgradePanelZone::OnTriggerExit(engine::Collider& other)
{
    if (other.CompareTag("Player")) General::GameEvents::UpgradeCanvasInteraction(panel_, false);
}

}  // namespace Upgrade
