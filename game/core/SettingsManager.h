#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace General {

// The settings panel: a settings button that scales the vibration and sound switches in
// and out, and the two switches, which store the flags every sound and vibration site
// reads. A first run switches both on.
class SettingsManager : public engine::Component {
public:
    engine::Button* _settingsButton = nullptr;
    engine::Button* hapticButton = nullptr;
    engine::Button* soundButton = nullptr;
    std::vector<std::string> hapticSprites;   // sprite names: 0 off, 1 on
    std::vector<std::string> soundSprites;    // sprite names: 0 off, 1 on
    bool isHaptic = false;
    bool isSound = false;
    bool isSettingsOpened = false;

    // Bound to the buttons' clicks in the scene.
    void SettingsButton();
    void HapticButton();
    void SoundButton();
    void SetImages();

    static constexpr float kPanelTweenSeconds = 0.5f;

protected:
    // Writes the first-run defaults, before anything reads them at its start.
    void Awake() override;
    void Start() override;

private:
    void SetButtonsInteractable(bool on);
};

}  // namespace General
