/*
 * Puts together the money display, the settings buttons, the sounds and the shared effects, and
 * returns pointers to the main components. An amount passes through two texts: the wallet label
 * holds the actual figure, and the counter shows a running one in a child text, with the plate and
 * coin handed to it as well. Button clicks go straight to the settings manager. The effects
 * container is also stored in `data`, so that object must already exist.
 */
#include "game/scene/factory/BuildHud.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GeneralCanvas.h"
#include "game/core/ParticleContainer.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/BuildSounds.h"
#include "game/ui/MoneyCounter.h"
#include "names/FactoryNames.h"

namespace Scenes {

namespace {
// Both anchors on one point make `size` the rect's full size whatever the screen's shape, and `at`
// an offset from that point, with negative y going down from the top.
engine::RectTransform& TopRect(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 at, engine::Vec2 size)
{
    auto& rect = scene.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return rect;
}

// `below` is the drop from the first button: 0, 90 and 180 put the three at -60, -150 and -240,
// which leaves 10 units between buttons 80 high.
engine::Button& CornerButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name, float below,
                             const std::string& sprite)
{
    auto& rect = TopRect(scene, parent, name, {1, 1}, {-60, -60 - below}, {80, 80});
    rect.gameObject().AddComponent<engine::Image>().sprite = sprite;
    return rect.gameObject().AddComponent<engine::Button>();
}

engine::ParticleSystem& Effect(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec4 color,
                               int burst, float speed)
{
    auto& effect = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    effect.startColor = color;
    effect.burstCount = burst;
    effect.startSpeed = speed;
    effect.duration = 0.3f;
    return effect;
}
}  // namespace

HudParts BuildHud(engine::Scene& scene, engine::Canvas& canvas, General::DataContainer& data)
{
    HudParts parts;
    engine::GameObject& ui = canvas.gameObject();

    parts.wallet = &scene.CreateObject("WalletManager").AddComponent<General::WalletManager>();

    // The money sits on a rounded plate, the currency's coin at its left (the counter widens it for a long figure).
    auto& moneyPlate = TopRect(scene, ui, "MoneyPlate", {0.5f, 1}, {0, -50}, {250, 64});
    auto& plateImage = moneyPlate.gameObject().AddComponent<engine::Image>();
    plateImage.sprite = "panel";
    plateImage.color = {0.16f, 0.2f, 0.31f, 0.9f};
    plateImage.raycastTarget = false;
    auto& moneyRect = TopRect(scene, ui, FactoryNames::kWallet, {0.5f, 1}, {0, -50}, {320, 70});
    auto& moneyText = moneyRect.gameObject().AddComponent<engine::Text>();
    moneyText.text = "0";
    moneyText.fontSize = 40;
    parts.moneyLabel = &moneyRect.gameObject().AddComponent<Ui::GeneralCanvas>();
    parts.moneyLabel->moneyText = &moneyText;
    // What the player sees counts up to the label's amount; the label itself is not drawn.
    auto& figure = TopRect(scene, moneyRect.gameObject(), "MoneyFigure", {0.5f, 0.5f}, {0, 0}, {320, 70}).gameObject().AddComponent<engine::Text>();
    figure.text = "0";
    // Copied once from the label, so the label's size must be set before this; a later change to
    // it does not carry over.
    figure.fontSize = moneyText.fontSize;
    auto& counter = moneyRect.gameObject().AddComponent<Ui::MoneyCounter>();
    counter.label = &moneyText;
    counter.figure = &figure;
    counter.plate = &moneyPlate;
    // The coin is 48 wide and centred at -96, so it spans -120 to -72, just inside the left edge
    // of the 250-wide plate at -125.
    auto& coin = TopRect(scene, moneyRect.gameObject(), "Coin", {0.5f, 0.5f}, {-96, 0}, {48, 48});
    counter.coin = &coin;
    auto& coinImage = coin.gameObject().AddComponent<engine::Image>();
    coinImage.sprite = "coin";
    coinImage.raycastTarget = false;

    auto& settingsObject = scene.CreateObject("SettingsPanel", &ui);
    auto& settings = settingsObject.AddComponent<General::SettingsManager>();
    // All three buttons hang under the canvas, not under the panel object, so moving or scaling
    // that object leaves them as they are.
    settings._settingsButton = &CornerButton(scene, ui, "SettingsButton", 0, "settings");
    settings.hapticButton = &CornerButton(scene, ui, "HapticButton", 90, "haptic_on");
    settings.soundButton = &CornerButton(scene, ui, "SoundButton", 180, "sound_on");
    // Off comes first and on second in both lists; the buttons above start with the on picture.
    settings.hapticSprites = {"haptic_off", "haptic_on"};
    settings.soundSprites = {"sound_off", "sound_on"};
    // The panel starts closed: the switches are scaled away until the button opens it.
    settings.hapticButton->transform().SetLocalScale(0.0f);
    settings.soundButton->transform().SetLocalScale(0.0f);
    // The listeners copy this pointer, so they keep working after the function returns, for as
    // long as the settings component exists.
    General::SettingsManager* panel = &settings;
    settings._settingsButton->onClick.AddListener([panel] { panel->SettingsButton(); });
    settings.hapticButton->onClick.AddListener([panel] { panel->HapticButton(); });
    settings.soundButton->onClick.AddListener([panel] { panel->SoundButton(); });
    parts.settings = &settings;

    parts.sounds = &BuildSounds(scene);

    auto& effectsObject = scene.CreateObject("ParticleContainer");
    parts.effects = &effectsObject.AddComponent<General::ParticleContainer>();
    parts.effects->puffEffect = &Effect(scene, effectsObject, "PuffEffect", {0.9f, 0.9f, 0.9f, 1}, 16, 2);
    parts.effects->levelUpEffect = &Effect(scene, effectsObject, "LevelUpEffect", {1.0f, 0.85f, 0.2f, 1}, 32, 5);
    // Code that holds only the data container can reach the effects through it; both are set by
    // this point.
    data.particleContainer = parts.effects;
    return parts;
}

}  // namespace Scenes
