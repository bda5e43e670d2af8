/*
 * Builds the player's and the workers' upgrade panels as object trees under one screen canvas,
 * then wires them up. The helpers stack on each other: a rect gets an image, an image gets a
 * caption and becomes a button, and pips and buttons become a card. Each card hands back loose
 * pointers, which the builder copies into the fields of that panel's component. Presses on a card
 * call the component, and the outcome of its ad comes back to the same component through separate
 * listeners. The listeners hold plain pointers, so the panels must live as long as their buttons
 * and ads.
 */
#include "game/scene/factory/BuildPanels.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/Rewarded.h"
#include "game/scene/factory/BuildAds.h"
#include "game/ui/CharacterUpgradeCanvas.h"
#include "game/ui/StaffUpgradeCanvas.h"
#include "game/ui/UpgradeCanvas.h"
#include "game/ui/UpgradeCard.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// Card lays out its row for exactly this many, so another count also needs a new start offset
// there.
constexpr int kPips = 5;
constexpr int kPanelOrder = 10;   // over the play area and its joystick

engine::RectTransform& Rect(GameObject& parent, const std::string& name, Vec2 at, Vec2 size)
{
    auto& rect = parent.scene().CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return rect;
}

engine::Image& Panel(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const Vec4& colour)
{
    auto& image = Rect(parent, name, at, size).gameObject().AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

engine::Text& Label(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, float fontSize)
{
    auto& label = Rect(parent, name, at, size).gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

// The face object carries both the Image and the Button, and the caption is a child of the same
// size. `captionText`, when given, receives the caption so that it can be rewritten later, as the
// price is.
engine::Button& Button(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const Vec4& colour, const std::string& caption,
                       engine::Text** captionText = nullptr)
{
    engine::Image& face = Panel(parent, name, at, size, colour);
    engine::Text& text = Label(face.gameObject(), "Caption", {0, 0}, size, caption, 34);
    if (captionText) *captionText = &text;
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &face;
    button.normalColor = colour;
    // Darkens the colour and leaves alpha alone: the ad button's 0.85, 0.55, 0.15 becomes about
    // 0.6, 0.39, 0.11 while held.
    button.pressedColor = colour * Vec4(0.7f, 0.7f, 0.7f, 1);
    button.disabledColor = Ui::UpgradeCard::kTooDear;
    return button;
}

// One card as drawn: its title, pips, paid button with the price and rewarded button.
struct CardParts {
    engine::Button* paid = nullptr;
    engine::Button* rewarded = nullptr;
    engine::Text* price = nullptr;
    std::vector<GameObject*> pips;
    Rewarded* ad = nullptr;
};

// `x` is the card's middle within the panel. At -390, 0 and 390 the 340 wide cards leave 50
// between neighbours, and the outer edges at 560 stay inside the panel's half width of 600.
CardParts Card(GameObject& panel, const std::string& name, const std::string& title, float x, const AdsAssets& ads,
               const std::string& reward)
{
    CardParts card;
    GameObject& root = Panel(panel, name + "Card", {x, -30}, {340, 430}, {0.18f, 0.2f, 0.24f, 1}).gameObject();
    Label(root, "Title", {0, 170}, {320, 60}, title, 38);
    for (int i = 0; i < kPips; ++i) {
        // Slots 50 apart run from -100 to 100, so the row is centred on the card, with 14 between
        // the 36 wide squares.
        const Vec2 at{-100.0f + 50.0f * float(i), 100};
        GameObject& slot = Panel(root, "Pip" + std::to_string(i), at, {36, 36}, {0.35f, 0.37f, 0.4f, 1}).gameObject();
        GameObject& lit = Panel(slot, "Lit", {0, 0}, {30, 30}, {1, 0.8f, 0.2f, 1}).gameObject();
        // Only the inner square is switched and handed out. The grey slot around it stays visible,
        // so an unlit pip still shows as a place to fill.
        lit.SetActive(false);
        card.pips.push_back(&lit);
    }
    card.paid = &Button(root, FactoryNames::kCardBuy, {0, -10}, {280, 100}, Ui::UpgradeCard::kAffordable, "0", &card.price);
    // The price pointer is copied into the listener. `card` is a local, so a reference to it would
    // dangle once this function returns.
    card.paid->onRefused.AddListener([price = card.price] { Ui::UpgradeCard::Refuse(price); });
    card.rewarded = &Button(root, FactoryNames::kCardFree, {0, -140}, {280, 90}, {0.85f, 0.55f, 0.15f, 1}, "FREE (AD)");
    card.ad = &AddRewarded(root, ads, reward);   // on the card: it keeps listening once its button is put away
    return card;
}

// The root is the return value, so the done button goes out through `done`, which the caller binds
// straight to a field of its PanelParts.
GameObject& PanelRoot(GameObject& canvas, const std::string& name, const std::string& title, engine::Button*& done)
{
    GameObject& root = Panel(canvas, name, {0, 60}, {1200, 620}, {0.1f, 0.11f, 0.14f, 0.95f}).gameObject();
    Label(root, FactoryNames::kPanelTitle, {0, 260}, {800, 80}, title, 52);
    done = &Button(root, FactoryNames::kPanelDone, {520, 260}, {120, 80}, {0.8f, 0.25f, 0.2f, 1}, "DONE");
    root.transform().SetLocalScale(0.0f);   // hidden until its zone opens it
    return root;
}

// A card's own ad grants its reward; an ad that ends without one unlocks the ad buttons at once.
template <class Panel> void BindAd(Rewarded* ad, Panel* panel, void (Panel::*reward)())
{
    // `reward` is a pointer to a member function, which lets one template serve both panel
    // classes. For the player's speed card this ends up as p->GetSpeedReward().
    ad->giveRewardAction.AddListener([panel, reward] { (panel->*reward)(); });
    ad->noRewardAction.AddListener([panel] { panel->RewardedAdReady(); });
}

}  // namespace

PanelParts BuildUpgradePanels(engine::Scene& scene, const AdsAssets& ads)
{
    auto& canvas = scene.CreateObject("UpgradeCanvas").AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    // Sizes and positions here are in units of this resolution. At 1280 × 720 width and height
    // both shrink to two thirds, so a 1200 wide panel covers 800 pixels.
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    // A whole panel and a margin, clear of the money counter however large the counter grows.
    canvas.minimumSize = {1240, 960};
    canvas.sortingOrder = kPanelOrder;
    PanelParts parts;
    parts.canvas = &canvas.gameObject().AddComponent<Ui::UpgradeCanvas>();

    GameObject& playerRoot = PanelRoot(canvas.gameObject(), FactoryNames::kPlayerPanel, "UPGRADES", parts.playerDone);
    auto& player = playerRoot.AddComponent<Ui::CharacterUpgradeCanvas>();
    // The last string differs for each of the six cards. The object names do not: both panels hold
    // a SpeedCard, so look a card up under its own panel and not across the canvas.
    CardParts speed = Card(playerRoot, "Speed", "SPEED", -390, ads, "playerSpeed");
    CardParts magnet = Card(playerRoot, "Magnet", "MAGNET", 0, ads, "playerMagnetCapacity");
    CardParts boxes = Card(playerRoot, "BoxCapacity", "CARRY", 390, ads, "playerBoxCapacity");
    // The CardParts end with this function but the objects they point to stay in the scene, so the
    // panel has to be given each pointer it will use.
    player.speedUpgradeButton = speed.paid;
    player.magnetUpgradeButton = magnet.paid;
    player.boxCapacityUpgradeButton = boxes.paid;
    player.speedUpgradeRewardedButton = speed.rewarded;
    player.magnetUpgradeRewardedButton = magnet.rewarded;
    player.boxCapacityUpgradeRewardedButton = boxes.rewarded;
    player.speedUpgradePriceText = speed.price;
    player.magnetUpgradePriceText = magnet.price;
    player.boxCapacityUpgradePriceText = boxes.price;
    // Pips go over from left to right, so index 0 is the one at x = -100.
    player.speedBubbles = speed.pips;
    player.magnetBubbles = magnet.pips;
    player.boxCapacityBubbles = boxes.pips;
    player.speedRewardedScript = speed.ad;
    player.magnetRewardedScript = magnet.ad;
    player.boxCapacityRewardedScript = boxes.ad;
    Ui::CharacterUpgradeCanvas* p = &player;
    speed.paid->onClick.AddListener([p] { p->MovementSpeedUpgradeButton(); });
    magnet.paid->onClick.AddListener([p] { p->MagnetCapacityUpgradeButton(); });
    boxes.paid->onClick.AddListener([p] { p->BoxCapacityUpgradeButton(); });
    // The free button and the ad lead to different methods: a press calls RewardedSpeed, while
    // GetSpeedReward is bound to the ad's own reward event below.
    speed.rewarded->onClick.AddListener([p] { p->RewardedSpeed(); });
    magnet.rewarded->onClick.AddListener([p] { p->RewardedCapacity(); });
    boxes.rewarded->onClick.AddListener([p] { p->RewardedBoxCapacity(); });
    BindAd(speed.ad, p, &Ui::CharacterUpgradeCanvas::GetSpeedReward);
    BindAd(magnet.ad, p, &Ui::CharacterUpgradeCanvas::GetCapacityReward);
    BindAd(boxes.ad, p, &Ui::CharacterUpgradeCanvas::GetBoxCapacityReward);
    parts.player = p;

    GameObject& workersRoot = PanelRoot(canvas.gameObject(), FactoryNames::kWorkerPanel, "WORKERS", parts.workersDone);
    auto& workers = workersRoot.AddComponent<Ui::StaffUpgradeCanvas>();
    CardParts wSpeed = Card(workersRoot, "Speed", "SPEED", -390, ads, "workerSpeed");
    CardParts wCapacity = Card(workersRoot, "Capacity", "CAPACITY", 0, ads, "workerCapacity");
    CardParts wCount = Card(workersRoot, "Count", "HIRE", 390, ads, "workerCount");   // FactoryNames::kHireCard
    workers.speedUpgradeButton = wSpeed.paid;
    // The middle card is called Capacity here, but it fills the fields named after the magnet and
    // its paid button calls MagnetCapacityUpgradeButton.
    workers.magnetUpgradeButton = wCapacity.paid;
    workers.countUpgradeButton = wCount.paid;
    workers.speedUpgradeRewardedButton = wSpeed.rewarded;
    workers.magnetUpgradeRewardedButton = wCapacity.rewarded;
    workers.countUpgradeRewardedButton = wCount.rewarded;
    workers.speedUpgradePriceText = wSpeed.price;
    workers.magnetUpgradePriceText = wCapacity.price;
    workers.countUpgradePriceText = wCount.price;
    workers.speedBubbles = wSpeed.pips;
    workers.magnetBubbles = wCapacity.pips;
    workers.countBubbles = wCount.pips;
    workers.speedRewardedScript = wSpeed.ad;
    workers.magnetRewardedScript = wCapacity.ad;
    workers.countRewardedScript = wCount.ad;
    Ui::StaffUpgradeCanvas* w = &workers;
    wSpeed.paid->onClick.AddListener([w] { w->SpeedUpgradeButton(); });
    wCapacity.paid->onClick.AddListener([w] { w->MagnetCapacityUpgradeButton(); });
    wCount.paid->onClick.AddListener([w] { w->CountUpgradeButton(); });
    wSpeed.rewarded->onClick.AddListener([w] { w->RewardedSpeed(); });
    wCapacity.rewarded->onClick.AddListener([w] { w->RewardedCapacity(); });
    wCount.rewarded->onClick.AddListener([w] { w->RewardedCount(); });
    // The panel type is deduced from both `w` and the member pointer, so the reward method must be
    // declared in StaffUpgradeCanvas itself; one inherited from a base would not compile here.
    BindAd(wSpeed.ad, w, &Ui::StaffUpgradeCanvas::GetSpeedReward);
    BindAd(wCapacity.ad, w, &Ui::StaffUpgradeCanvas::GetCapacityReward);
    BindAd(wCount.ad, w, &Ui::StaffUpgradeCanvas::GetCountReward);
    parts.workers = w;

    parts.canvas->charCanvas = p;
    parts.canvas->staffCanvas = w;
    Ui::UpgradeCanvas* upgrades = parts.canvas;
    // Both done buttons call the same method, which is not told which panel was closed. The
    // pointer is copied out of `parts` first because `parts` is a local returned by value.
    for (engine::Button* done : {parts.playerDone, parts.workersDone}) done->onClick.AddListener([upgrades] { upgrades->DoneButton(); });
    return parts;
}

}  // namespace Scenes
