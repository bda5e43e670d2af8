#pragma once
#include "game/upgrade/UpgradePanelZone.h"

namespace Upgrade {

// The zone that opens the worker upgrade panel.
class StaffUpgradeArea : public UpgradePanelZone {
public:
    StaffUpgradeArea() : UpgradePanelZone(Ui::UpgradeCanvasType::Staff) {}
};

}  // namespace Upgrade
