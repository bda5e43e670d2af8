#pragma once
#include "engine/scene/Component.h"
#include "game/ui/UpgradeCanvasType.h"

namespace Ui {

class CharacterUpgradeCanvas;
class StaffUpgradeCanvas;

// Shows the player's or the workers' upgrade panel while the player stands in its zone:
// the panel scales in, the other one out, both redraw; leaving the zone or the done
// button scales both away.
class UpgradeCanvas : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.35f;

    CharacterUpgradeCanvas* charCanvas = nullptr;
    StaffUpgradeCanvas* staffCanvas = nullptr;

    void SetCanvas(UpgradeCanvasType canvasType, bool state);
    void DoneButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Ui
