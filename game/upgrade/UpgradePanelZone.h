#pragma once
#include "engine/scene/Component.h"
#include "game/ui/UpgradeCanvasType.h"

namespace Upgrade {

// A zone on the floor that opens one upgrade panel while the player stands in it:
// entering raises UpgradeCanvasInteraction with (its panel, true), leaving with false.
class UpgradePanelZone : public engine::Component {
public:
    explicit UpgradePanelZone(Ui::UpgradeCanvasType panel) : panel_(panel) {}

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    Ui::UpgradeCanvasType panel_;
};

}  // namespace Upgrade
