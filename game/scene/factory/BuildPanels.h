#pragma once

namespace engine {
class Button;
class Scene;
}  // namespace engine
namespace Ui {
class CharacterUpgradeCanvas;
class StaffUpgradeCanvas;
class UpgradeCanvas;
}  // namespace Ui

namespace Scenes {

struct AdsAssets;

struct PanelParts {
    Ui::UpgradeCanvas* canvas = nullptr;
    Ui::CharacterUpgradeCanvas* player = nullptr;
    Ui::StaffUpgradeCanvas* workers = nullptr;
    engine::Button* playerDone = nullptr;
    engine::Button* workersDone = nullptr;
};

// The two upgrade panels on their own interface canvas, drawn over the play area:
// three cards each with a paid button and its price, a rewarded button with its own
// rewarded video (by the names in `ads`) and five pips, and a done button. Both start
// hidden (scaled to zero) and open when the player walks into their zone. Call it
// inside the scene's build.
PanelParts BuildUpgradePanels(engine::Scene& scene, const AdsAssets& ads);

}  // namespace Scenes
