/*
 * Runs the settings panel and owns the stored sound and vibration flags. Awake writes the
 * defaults, Start copies the flags into the members and shows them, and each switch click then
 * flips its member, stores it and redraws. The stored flag is what other code reads; the members
 * serve the panel.
 */
#include "game/core/SettingsManager.h"

#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"

namespace General {

namespace {
void ShowSprite(engine::Button* button, const std::vector<std::string>& sprites, bool on)
{
    // The sprite lists are indexed by state, so a list with only one entry leaves the button's
    // image unchanged when the switch is on.
    size_t index = on ? 1 : 0;
    if (!button || index >= sprites.size()) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->sprite = sprites[index];
}
}  // namespace

void SettingsManager::Awake()
{
    int first = 0;
    Data::StoredValues::ReadInt(GameSettings::kFirst, first);
    // Later runs stop here, so a switch the player turned off is not turned on again.
    if (first == 1) return;
    engine::Prefs::SetInt(GameSettings::kHaptic, 1);
    engine::Prefs::SetInt(GameSettings::kSound, 1);
    engine::Prefs::SetInt(GameSettings::kFirst, 1);
}

void SettingsManager::Start()
{
    isHaptic = GameSettings::IsHapticOn();
    isSound = GameSettings::IsSoundOn();
    SetImages();
}

void SettingsManager::SetImages()
{
    ShowSprite(hapticButton, hapticSprites, isHaptic);
    ShowSprite(soundButton, soundSprites, isSound);
}

void SettingsManager::SetButtonsInteractable(bool on)
{
    // Covers the settings button too, so a second click cannot reverse the panel while it is still
    // moving.
    for (engine::Button* b : {_settingsButton, soundButton, hapticButton})
        if (b) b->interactable = on;
}

void SettingsManager::SettingsButton()
{
    isSettingsOpened = !isSettingsOpened;
    // The buttons ignore clicks until the panel has finished moving.
    SetButtonsInteractable(false);
    engine::Vec3 scale(isSettingsOpened ? 1.0f : 0.0f);
    if (hapticButton) engine::Tweens::Scale(hapticButton->transform(), scale, kPanelTweenSeconds);
    // Only this tween gives the clicks back. It lasts as long as the vibration button's, so both
    // have arrived by then; with no sound button the clicks return at once.
    if (soundButton)
        engine::Tweens::Scale(soundButton->transform(), scale, kPanelTweenSeconds).OnComplete([this] { SetButtonsInteractable(true); });
    else
        SetButtonsInteractable(true);
    SoundManager::SoundPlay(SoundType::ButtonSound);
}

void SettingsManager::HapticButton()
{
    isHaptic = !isHaptic;
    engine::Prefs::SetInt(GameSettings::kHaptic, isHaptic ? 1 : 0);
    SetImages();
    SoundManager::SoundPlay(SoundType::ButtonSound);
}

void SettingsManager::SoundButton()
{
    isSound = !isSound;
    // Must be stored before the click sound is requested, because playback checks the stored flag
    // and not isSound.
    engine::Prefs::SetInt(GameSettings::kSound, isSound ? 1 : 0);
    SetImages();
    // Heard when sound has just come on, silent when it has just gone off.
    SoundManager::SoundPlay(SoundType::ButtonSound);
}

}  // namespace General
