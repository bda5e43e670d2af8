/*
 * Checks the ads section as text and then plays through the money pile's ad the way a player
 * would. The table test expects an exact message for each faulty section. The scene test builds
 * the shipped scene from tuning and layout, steers the player onto the pile with an injected
 * touch, waits for the ad to appear and end, and compares the wallet with the tuned reward.
 * Nothing in the test asks for the ad directly: standing on the pile has to start it.
 */
#include "game/scene/factory/BuildAds.h"

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Screen.h"

#include "engine/services/AdMediation.h"
#include "engine/ui/Text.h"
#include "game/ads/Rewarded.h"
#include "game/area/MoneyPile.h"
#include "game/core/DataContainer.h"
#include "game/core/WalletData.h"
#include "game/core/WalletManager.h"
#include "game/player/PlayerController.h"
#include "game/scene/assets/AdsAssets.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/GameFixture.h"

using Scenes::AdsAssets;
using Scenes::AssetError;
using Scenes::JsonNode;

namespace {

// A valid "ads" section with one member replaced by `change` (a JSON fragment).
std::string Ads(const std::string& rewards, const std::string& pile = R"("rewardsByCarCount": [50])",
                const std::string& failure = "0.1")
{
    // Builds the section from three JSON fragments, of which only `rewards` has no default. The
    // money pile has no position here, since its place is read from the layout.
    return R"({"ads": {"sdkKey": "k", "bannerAdUnitId": "b",
        "interstitial": {"adUnitId": "i", "startSeconds": 60, "waitSeconds": 90},
        "rewarded": {"timeoutSeconds": 60, "rewards": )" + rewards + R"(},
        "provider": {"initialiseSeconds": 0.5, "loadSeconds": 1, "rewardedSeconds": 5, "interstitialSeconds": 3,
                     "loadFailureRate": )" + failure + R"(, "displayFailureRate": 0},
        "moneyPile": {"waitSeconds": 30, )" + pile + "}}}";
}

// Must be in the list whenever a case is about something else, as a list without "moneyPile" is a
// fault in itself.
const std::string kPileReward = R"({"name": "moneyPile", "rewardId": 1, "adUnitId": "r"})";

}  // namespace

TEST(AdsAssets, EachFaultNamesTheFileAndTheField)
{
    struct Case {
        std::string text;
        const char* message;
    };
    // Apart from the first, each case breaks a single rule, so the expected message does not
    // depend on which check runs first.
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
            // Compares the full text, so rewording a message or changing a range in the reader
            // means changing this table as well.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

namespace {
class AdsScene : public testing_support::GameFixture {
protected:
    // Fixes the screen size, because the touch in the test below is given in pixels: x 960 is the
    // middle of a screen 1920 wide.
    AdsScene() { engine::Screen::SetSize(1920, 1080); }
    ~AdsScene() override
    {
        // The app quits first, while the wallet manager is still set up. The manager is cleared
        // through a static call, so its state would otherwise carry over into the next test.
        app.Quit();
        General::WalletManager::Clear();
    }
    bool WaitFor(const std::function<bool()>& condition, double seconds)
    {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // It runs again for the return value, so it must bear being called more than once in the
        // same frame.
        const double end = Now() + seconds;
        while (!condition() && Now() < end) StepFrames(1);
        return condition();
    }
};
}  // namespace

TEST_F(AdsScene, InTheShippedSceneThePlayerWalksOntoTheMoneyPileAndWatchesItsAdForTheMoney)
{
    Scenes::JsonNode tuning = JsonNode::Load(Scenes::DefaultAssetDir() + "/tuning.json", "assets/tuning.json");
    Scenes::GameSceneData data = Scenes::ReadGameScene(tuning, JsonNode::Load(Scenes::DefaultAssetDir() + "/factory.json", "assets/factory.json"));
    // Taken before `data` is moved into the builder, as the checks below still need the tuned
    // values.
    const AdsAssets ads = data.ads;
    Scenes::BuildGameScene(scene(), std::move(data));
    auto& mediation = app.system<engine::AdMediation>();
    EXPECT_FLOAT_EQ(mediation.provider.loadFailureRate, ads.provider.loadFailureRate);
    // Only after the comparison above may the rates be changed. At 0 neither loading nor showing
    // the ad can fail by chance.
    mediation.provider.loadFailureRate = mediation.provider.displayFailureRate = 0;
    Step(1);
    const engine::Banner* banner = mediation.banner(ads.bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);

    MoneyPile* pile = scene().FindObjectOfType<MoneyPile>();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pile->isReady; }, 2));
    auto* player = scene().FindObjectOfType<Player::PlayerController>(true);
    ASSERT_NE(player, nullptr);
    // The wallet does not have to start at zero, since only the difference is checked at the end.
    const int before = General::DataContainer::dataContainer->walletData->moneyAmount;

    // The finger on the stick, dragged toward the pile until the player stands on it.
    const engine::Vec2 touch{960, 300};
    engine::Input::InjectTouchDown(0, touch);
    // One frame with the finger at rest lets the press register before the drag begins.
    StepFrames(1);
    const engine::Vec3 target = pile->transform().position();
    // The condition also does the steering: each call aims the stick anew from where the player
    // stands now, so the walk corrects itself. The finger is held 130 pixels from where it went
    // down, whatever the distance left.
    EXPECT_TRUE(WaitFor([&] {
        engine::Vec3 way = target - player->transform().position();
        // The way to go as the player sees it on the screen.
        engine::Input::InjectTouchMove(0, touch + glm::normalize(engine::Camera::main()->ScreenDirection(way)) * 130.0f);
        // Multiplying by (1, 0, 1) drops the height, so only the distance along the floor counts.
        return engine::Math::Distance(target * engine::Vec3(1, 0, 1), player->transform().position() * engine::Vec3(1, 0, 1)) < 0.3f;
    }, 20)) << "stopped at " << player->transform().position().x << ", " << player->transform().position().z;
    // Letting go ends the steering, so the player is not driven on past the pile.
    engine::Input::InjectTouchUp(0, touch);
    EXPECT_EQ(pile->amountText->text, "+" + std::to_string(ads.moneyPileRewards.front()));

    // Leaves 2.5 s for the pile to react to the player, on top of the time the ad takes to load.
    ASSERT_TRUE(WaitFor([&] { return mediation.shownAd().has_value(); }, 2.5 + ads.provider.loadSeconds));
    EXPECT_EQ(mediation.shownAd()->adUnitId, ads.Find("moneyPile")->adUnitId);
    // The ad must close by itself within its tuned length, with 0.2 s to spare.
    ASSERT_TRUE(WaitFor([&] { return !mediation.shownAd(); }, ads.provider.rewardedSeconds + 0.2));
    // Gives the game one more frame to act on the closed ad before the wallet is read.
    StepFrames(1);
    EXPECT_EQ(General::DataContainer::dataContainer->walletData->moneyAmount - before, ads.moneyPileRewards.front());
    // Once it has paid out, the pile must be gone from the scene.
    EXPECT_FALSE(pile->generalObject->activeSelf());
}
