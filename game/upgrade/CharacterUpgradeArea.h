#pragma once
#include "game/upgrade/UpgradePanelZone.h"

namespace Upgrade {

// The zone that opens the player upgrade panel.
class CharacterUpgradeArea : public UpgradePanelZone {
public:
    CharacterUpgradeArea() : UpgradePanelZone(Ui::UpgradeCanvasType::Character) {}
};

}  // namespace Upgrade
