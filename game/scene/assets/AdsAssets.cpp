/*
 * Reads the advertising settings of the tuning document into one record and refuses values the
 * game could not work with. Each number is checked against its range as it is read, and rules that
 * span several entries, such as unique rewards, are checked while the list grows or right after
 * it.
 */
#include "game/scene/assets/AdsAssets.h"

#include <limits>
#include <set>

#include "game/scene/assets/AssetReader.h"

namespace Scenes {

namespace {
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr float kDay = 86400;

// A required text: the empty string is refused with the field's own path in the message.
std::string Name(const JsonNode& n)
{
    std::string s = n.String();
    if (s.empty()) n.Fail("must not be empty");
    return s;
}
}  // namespace

// The pointer leads into the vector, so it is good only until rewarded changes or the record goes
// away.
const RewardedAsset* AdsAssets::Find(std::string_view name) const
{
    for (const RewardedAsset& r : rewarded)
        if (r.name == name) return &r;
    return nullptr;
}

AdsAssets AdsAssets::Read(const JsonNode& tuning)
{
    AdsAssets a;
    JsonNode ads = tuning["ads"];
    a.sdkKey = Name(ads["sdkKey"]);
    a.bannerAdUnitId = Name(ads["bannerAdUnitId"]);

    JsonNode inter = ads["interstitial"];
    a.interstitialAdUnitId = Name(inter["adUnitId"]);
    a.interstitialStartSeconds = inter["startSeconds"].Float(0, kDay);
    a.interstitialWaitSeconds = inter["waitSeconds"].Float(1, kDay);

    JsonNode rewarded = ads["rewarded"];
    a.rewardedTimeoutSeconds = rewarded["timeoutSeconds"].Float(1, kDay);
    JsonNode rewards = rewarded["rewards"];
    std::set<int> ids;
    for (size_t i = 0; i < rewards.size(); ++i) {
        JsonNode n = rewards[i];
        RewardedAsset r{Name(n["name"]), n["rewardId"].Int(1, kMaxInt), Name(n["adUnitId"])};
        // The new reward is not in the list yet, so a hit can only be an earlier one of the same
        // name.
        if (a.Find(r.name)) n["name"].Fail("\"" + r.name + "\" is named twice");
        if (!ids.insert(r.rewardId).second) n["rewardId"].Fail("reward number " + std::to_string(r.rewardId) + " is used twice; each reward needs its own");
        a.rewarded.push_back(r);
    }
    if (!a.Find("moneyPile")) rewards.Fail("needs a reward named \"moneyPile\"");

    JsonNode provider = ads["provider"];
    a.provider.initialiseSeconds = provider["initialiseSeconds"].Float(0, 60);
    a.provider.loadSeconds = provider["loadSeconds"].Float(0, 60);
    a.provider.rewardedSeconds = provider["rewardedSeconds"].Float(0, 120);
    a.provider.interstitialSeconds = provider["interstitialSeconds"].Float(0, 120);
    a.provider.loadFailureRate = provider["loadFailureRate"].Float(0, 1);
    a.provider.displayFailureRate = provider["displayFailureRate"].Float(0, 1);

    JsonNode pile = ads["moneyPile"];
    // Optional: without the member the position stays unset, which differs from a position of
    // zero.
    if (pile.Has("position")) a.moneyPilePosition = pile["position"].Point();
    a.moneyPileWaitSeconds = pile["waitSeconds"].Float(0, kDay);
    JsonNode amounts = pile["rewardsByCarCount"];
    for (size_t i = 0; i < amounts.size(); ++i) a.moneyPileRewards.push_back(amounts[i].Int(0, kMaxInt));
    if (a.moneyPileRewards.empty()) amounts.Fail("needs at least one amount");
    return a;
}

}  // namespace Scenes
