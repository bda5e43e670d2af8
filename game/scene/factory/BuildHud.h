#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine
namespace General {
class DataContainer;
class ParticleContainer;
class SettingsManager;
class SoundManager;
class WalletManager;
}  // namespace General
namespace Ui {
class GeneralCanvas;
}

namespace Scenes {

// What the interface's money and settings corner is made of.
struct HudParts {
    General::WalletManager* wallet = nullptr;
    Ui::GeneralCanvas* moneyLabel = nullptr;
    General::SettingsManager* settings = nullptr;
    General::SoundManager* sounds = nullptr;
    General::ParticleContainer* effects = nullptr;
};

// Builds the wallet, the money label at the top of `canvas`, the settings panel in its
// top-right corner with its clicks wired, the sound manager with one source per kind
// the game asks for, and the shared puff and level-up effects, which it hands to the
// container. Call it inside the scene's build, after the container is made.
HudParts BuildHud(engine::Scene& scene, engine::Canvas& canvas, General::DataContainer& data);

}  // namespace Scenes
