/*
 * Builds the factory scene's ad objects from authored settings and wires a rewarded video to a
 * money pile. BuildAds picks the provider on the application's mediation system, puts the banner,
 * interstitial and helper components on one root object, then builds the pile. BuildMoneyPile
 * assembles the pile's visible pieces, hands their pointers to the MoneyPile component and binds
 * its reward events through AddRewarded. An Application must be current before BuildAds runs, and
 * a missing "moneyPile" reward ends the build with an AssetError.
 */
#include "game/scene/factory/BuildAds.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADS.h"
#include "game/ads/AdSoundCue.h"
#include "game/ads/GA_Initializer.h"
#include "game/ads/Interstitial.h"
#include "game/ads/Rewarded.h"
#include "game/ads/SocialSdkInitializer.h"
#include "game/area/MoneyPile.h"
#include "game/scene/assets/AdsAssets.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Models.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

// Adds the canvas that a Text or Image added to the same object afterwards is drawn on; `size`
// goes into sizeDelta as it stands, and the object's own transform places it in the scene.
engine::Canvas& WorldCanvas(GameObject& object, engine::Vec2 size)
{
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = size;
    return canvas;
}

}  // namespace

// The lookup comes before AddComponent, so an unknown name throws while `object` is still
// unchanged. The timeout is one value shared by every reward; only the reward number and the unit
// differ by name.
Rewarded& AddRewarded(GameObject& object, const AdsAssets& ads, std::string_view name)
{
    const RewardedAsset* asset = ads.Find(name);
    if (!asset) throw AssetError("assets/tuning.json: ads.rewarded.rewards: no reward named \"" + std::string(name) + "\"");
    auto& rewarded = object.AddComponent<Rewarded>();
    rewarded.rewardId = asset->rewardId;
    rewarded.adUnitId = asset->adUnitId;
    rewarded.requestTimeout = ads.rewardedTimeoutSeconds;
    return rewarded;
}

MoneyPile& BuildMoneyPile(engine::Scene& scene, const AdsAssets& ads, const Vec3& where)
{
    GameObject& root = scene.CreateObject(FactoryNames::kMoneyPile);
    root.transform().SetPosition(where);
    BuilderKit::FloorTrigger(root, {2, 2, 2});

    auto& pile = root.AddComponent<MoneyPile>();
    pile.waitTime = ads.moneyPileWaitSeconds;
    pile.rewardsByCarCount = ads.moneyPileRewards;

    // The body: a few stacks of bills.
    GameObject& body = scene.CreateObject("Body", &root);
    auto bills = Models::Flat("MoneyPileBills", {0.3f, 0.72f, 0.35f, 1});
    // Each y is both the cube's centre and half its height, so a stack always reaches down to the
    // floor: 0.25 gives a cube from 0 to 0.5, and the middle one, 0.7, reaches 1.4.
    const Vec3 stacks[] = {{-0.35f, 0.25f, -0.2f}, {0.35f, 0.2f, -0.15f}, {0, 0.3f, 0.3f}, {0, 0.7f, 0}};
    for (const Vec3& at : stacks) {
        // The stack model stands on the floor, half a metre high; the primitive is centred.
        GameObject& stack = Models::Look(body, "bill_stack", bills, engine::MeshKind::Cube, {0.6f, at.y * 2, 0.35f});
        // The model is stretched to the height the cube would have: y 0.3 means 0.6 m, and 0.6 /
        // 0.5 gives a scale of 1.2. Its y position stays 0 because its origin is at its foot.
        if (Models::IsModel(stack))
            stack.transform().SetLocalPosition({at.x, 0, at.z}), stack.transform().SetLocalScale({1, at.y * 2 / 0.5f, 1});
        else
            stack.transform().SetLocalPosition(at);
    }
    pile.generalObject = &body;

    GameObject& label = scene.CreateObject(FactoryNames::kMoneyPileAmount, &root);
    label.transform().SetLocalPosition({0, 2.3f, 0});
    label.transform().SetLocalScale(0);   // grows as the player comes near
    WorldCanvas(label, {1.6f, 0.5f});
    auto& amount = label.AddComponent<engine::Text>();
    amount.text = "+0";
    amount.fontSize = 0.4f;
    amount.color = {0.3f, 0.95f, 0.4f, 1};
    pile.amountText = &amount;

    // The ring lies on the floor round the pile and fills while the player stands there.
    GameObject& ring = scene.CreateObject("StayRing", &root);
    // Raised 3 cm so that the ring does not share a plane with the floor; the quarter turn about x
    // lays the upright canvas flat.
    ring.transform().SetLocalPosition({0, 0.03f, 0});
    ring.transform().SetLocalRotation(engine::Math::Euler({90, 0, 0}));
    WorldCanvas(ring, {2.2f, 2.2f});
    auto& fill = ring.AddComponent<engine::Image>();
    fill.fillMethod = engine::Image::FillMethod::Radial;
    fill.color = {1, 0.85f, 0.2f, 0.9f};
    fill.SetFillAmount(0);
    pile.fillImage = &fill;

    auto& burst = scene.CreateObject("MoneyBurst", &root).AddComponent<engine::ParticleSystem>();
    burst.transform().SetLocalPosition({0, 0.6f, 0});
    burst.startColor = {0.3f, 0.8f, 0.35f, 1};
    burst.burstCount = 30;
    burst.startSpeed = 5;
    burst.coneAngle = 50;
    pile.moneyParticle = &burst;

    Rewarded& rewarded = AddRewarded(root, ads, "moneyPile");
    // The listeners hold `pile` by reference. That works because the pile and the rewarded video
    // are components of the same root object; moving the video to a longer-lived object would
    // break it.
    rewarded.giveRewardAction.AddListener([&pile] { pile.GiveMoneyAway(); });
    rewarded.noRewardAction.AddListener([&pile] { pile.AdEndedWithoutReward(); });
    pile.rewardedScript = &rewarded;
    return pile;
}

AdsParts BuildAds(engine::Scene& scene, const AdsAssets& ads, const Vec3& moneyPileAt)
{
    engine::Application::current().system<engine::AdMediation>().provider = ads.provider;

    AdsParts parts;
    GameObject& root = scene.CreateObject("Ads");
    parts.banner = &root.AddComponent<ADS>();
    parts.banner->sdkKey = ads.sdkKey;
    parts.banner->bannerAdUnitId = ads.bannerAdUnitId;
    parts.interstitial = &root.AddComponent<Interstitial>();
    parts.interstitial->adUnitId = ads.interstitialAdUnitId;
    parts.interstitial->interstitialStartTime = ads.interstitialStartSeconds;
    parts.interstitial->interstitialWaitTimer = ads.interstitialWaitSeconds;
    root.AddComponent<AdSoundCue>();
    root.AddComponent<GA_Initializer>();
    root.AddComponent<SocialSdkInitializer>();
    parts.moneyPile = &BuildMoneyPile(scene, ads, moneyPileAt);
    return parts;
}

}  // namespace Scenes
