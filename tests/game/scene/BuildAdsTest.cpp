/*
 * Checks the ads section of the tuning first as text and then as a running scene. The table test
 * feeds faulty JSON to the reader and compares the whole error message, while the scene test reads
 * the shipped tuning, builds the game scene from it and follows one rewarded ad from loading to
 * payment. The ads data is copied before the builder takes the rest, and that copy supplies the
 * values the running mediation, pile and wallet are compared with.
 */
#include "game/scene/BuildAds.h"

#include <string>

#include "engine/services/AdMediation.h"
#include "game/ads/Rewarded.h"
#include "game/area/MoneyPile.h"
#include "game/core/DataContainer.h"
#include "game/core/WalletData.h"
#include "game/scene/AdsAssets.h"
#include "game/scene/AssetReader.h"
#include "game/scene/GameSceneBuilder.h"
#include "tests/support/GameFixture.h"

using Scenes::AdsAssets;
using Scenes::AssetError;
using Scenes::JsonNode;

namespace {

// A valid "ads" section with one member replaced by `change` (a JSON fragment).
std::string Ads(const std::string& rewards, const std::string& pile = R"("rewardsByCarCount": [50])",
                const std::string& failure = "0.1")
{
    // The arguments are pasted in unquoted, so each must be JSON already: `rewards` a whole array,
    // `pile` a whole member with its key, `failure` a bare number. The defaults are valid, which
    // lets a case spell out only the part it breaks.
    return R"({"ads": {"sdkKey": "k", "bannerAdUnitId": "b",
        "interstitial": {"adUnitId": "i", "startSeconds": 60, "waitSeconds": 90},
        "rewarded": {"timeoutSeconds": 60, "rewards": )" + rewards + R"(},
        "provider": {"initialiseSeconds": 0.5, "loadSeconds": 1, "rewardedSeconds": 5, "interstitialSeconds": 3,
                     "loadFailureRate": )" + failure + R"(, "displayFailureRate": 0},
        "moneyPile": {"position": [0, 0, 0], "waitSeconds": 30, )" + pile + "}}}";
}

// The reader insists on a reward of this name, so cases about other faults start their list with
// this entry.
const std::string kPileReward = R"({"name": "moneyPile", "rewardId": 1, "adUnitId": "r"})";

}  // namespace

TEST(AdsAssets, EachFaultNamesTheFileAndTheField)
{
    struct Case {
        std::string text;
        const char* message;
    };
    // Indexes count from 0, and a duplicate is reported at the later entry: two rewards numbered 1
    // give a fault at rewards[1], not rewards[0].
    const Case cases[] = {
        {R"({})", "assets/tuning.json: ads: missing"},
        {Ads("[]"), "assets/tuning.json: ads.rewarded.rewards: needs a reward named \"moneyPile\""},
        {Ads("[" + kPileReward + R"(, {"name": "playerSpeed", "rewardId": 1, "adUnitId": "r"}])"),
         "assets/tuning.json: ads.rewarded.rewards[1].rewardId: reward number 1 is used twice; each reward needs its own"},
        {Ads("[" + kPileReward + R"(, {"name": "moneyPile", "rewardId": 2, "adUnitId": "r"}])"),
         "assets/tuning.json: ads.rewarded.rewards[1].name: \"moneyPile\" is named twice"},
        {Ads(R"([{"name": "moneyPile", "rewardId": 1, "adUnitId": ""}])"),
         "assets/tuning.json: ads.rewarded.rewards[0].adUnitId: must not be empty"},
        {Ads("[" + kPileReward + "]", R"("rewardsByCarCount": [])"),
         "assets/tuning.json: ads.moneyPile.rewardsByCarCount: needs at least one amount"},
        {Ads("[" + kPileReward + "]", R"("rewardsByCarCount": [50])", "1.5"),
         "assets/tuning.json: ads.provider.loadFailureRate: expected a number from 0 to 1; 1.5 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AdsAssets::Read(JsonNode::FromText(c.text, "assets/tuning.json"));
            ADD_FAILURE() << "no fault reported";
        } catch (const AssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

namespace {
class AdsScene : public testing_support::GameFixture {};
}  // namespace

TEST_F(AdsScene, TheShippedSceneShowsItsBannerAndItsMoneyPilePaysThroughItsOwnAd)
{
    Scenes::JsonNode tuning = JsonNode::Load(Scenes::DefaultAssetDir() + "/tuning.json", "assets/tuning.json");
    Scenes::GameSceneData data = Scenes::ReadGameScene(tuning);
    // Copied now because `data` is moved into the builder on the next line and must not be read
    // after that.
    const AdsAssets ads = data.ads;
    Scenes::BuildGameScene(scene(), std::move(data));
    auto& mediation = app.system<engine::AdMediation>();
    EXPECT_FLOAT_EQ(mediation.provider.loadFailureRate, ads.provider.loadFailureRate);
    Step(1);
    const engine::Banner* banner = mediation.banner(ads.bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);

    MoneyPile* pile = scene().FindObjectOfType<MoneyPile>();
    ASSERT_NE(pile, nullptr);
    ASSERT_NE(pile->rewardedScript, nullptr);
    // Find can be dereferenced here since the reader refuses a tuning without a "moneyPile"
    // reward.
    EXPECT_EQ(pile->rewardedScript->rewardId, ads.Find("moneyPile")->rewardId);
    Step(1.5);
    ASSERT_TRUE(pile->isReady);
    // Done after the rate check above, which needs the tuned value. With both rates at 0 the ad
    // cannot fail by chance.
    mediation.provider.loadFailureRate = mediation.provider.displayFailureRate = 0;
    const int before = General::DataContainer::dataContainer->walletData->moneyAmount;
    pile->rewardedScript->LoadRewardedAd();
    // Loading, then the ad itself, then a margin: a 1 s load and a 5 s ad give 6.2 s.
    Step(ads.provider.loadSeconds + ads.provider.rewardedSeconds + 0.2);
    EXPECT_EQ(General::DataContainer::dataContainer->walletData->moneyAmount - before, ads.moneyPileRewards.front());
    EXPECT_FALSE(pile->generalObject->activeSelf());
}
