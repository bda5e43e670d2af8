#pragma once
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class ADS;
class Interstitial;
class MoneyPile;
class Rewarded;

namespace Scenes {

struct AdsAssets;

// What the factory scene's ads are made of.
struct AdsParts {
    ADS* banner = nullptr;
    Interstitial* interstitial = nullptr;
    MoneyPile* moneyPile = nullptr;
};

// A rewarded video on `object` with the reward number and unit authored under `name`
// (for instance "playerSpeed"); its reward action is the caller's to bind. Throws
// AssetError when no reward has that name.
Rewarded& AddRewarded(engine::GameObject& object, const AdsAssets& ads, std::string_view name);

// The rewarded money pile at `at`: a trigger volume with its body, the amount label, the
// stay ring and the money burst, and its own rewarded video bound to the payout.
MoneyPile& BuildMoneyPile(engine::Scene& scene, const AdsAssets& ads, const engine::Vec3& at);

// The banner, the interstitial, the analytics and social starters, and the money pile at
// `moneyPileAt`; the in-process ad provider takes its timings and failure chances from
// `ads`. Call it inside the scene's build.
AdsParts BuildAds(engine::Scene& scene, const AdsAssets& ads, const engine::Vec3& moneyPileAt);

}  // namespace Scenes
