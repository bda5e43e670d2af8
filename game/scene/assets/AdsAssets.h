#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/services/AdMediation.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;

// One rewarded video on offer, by the name its owner looks it up with.
struct RewardedAsset {
    std::string name;       // e.g. "moneyPile", "playerSpeed"
    int rewardId = 0;       // distinct per reward
    std::string adUnitId;
};

// The ads of the factory scene, read from the tuning document's "ads" section: the SDK
// key and units, the interstitial's clock, the rewarded videos on offer, how the
// in-process ad provider behaves, and the rewarded money pile.
struct AdsAssets {
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    float interstitialStartSeconds = 0;
    float interstitialWaitSeconds = 0;
    float rewardedTimeoutSeconds = 0;   // a request not shown by then ends without a reward
    std::vector<RewardedAsset> rewarded;

    // How the in-process provider behaves: seconds to come up, to load and to show each
    // kind, and the chances of failing.
    engine::AdProviderSettings provider;

    // Where the money pile stands is the layout's (factory.json's "moneyPile"); a tuning
    // file from before that still gives it here, and is still obeyed.
    std::optional<engine::Vec3> moneyPilePosition;
    float moneyPileWaitSeconds = 0;
    std::vector<int> moneyPileRewards;   // by completed-car count

    // The rewarded video named `name`, or nothing.
    const RewardedAsset* Find(std::string_view name) const;

    // Reads "ads": {"sdkKey", "bannerAdUnitId", "interstitial": {"adUnitId",
    // "startSeconds", "waitSeconds"}, "rewarded": {"timeoutSeconds", "rewards":
    // [{"name", "rewardId", "adUnitId"}]}, "provider": {...}, "moneyPile": {"waitSeconds",
    // "rewardsByCarCount", and in older files "position"}}. Throws AssetError naming the field: an empty
    // key or unit, a reward number or name used twice, no "moneyPile" reward, an empty
    // reward list, a chance outside 0..1.
    static AdsAssets Read(const JsonNode& tuning);
};

}  // namespace Scenes
