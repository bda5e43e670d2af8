// Free upgrades through the panels' rewarded videos, with the in-process ad provider:
// watched to the end, closed early, never loaded.
#include "engine/services/AdMediation.h"
#include "tests/game/ui/PanelFixture.h"

namespace {

using Ui::UpgradeCanvasType;

class RewardedUpgradesTest : public testing_support::PanelFixture {
protected:
    engine::AdMediation& ads = app.system<engine::AdMediation>();

    // The ad service gets its key and is initialised before the panels are built. The wallet
    // starts empty, so a level gained later cannot have been paid for, and the last second lets
    // the character panel finish scaling in before a test taps it.
    void Open()
    {
        ads.SetSdkKey("test-key");
        ads.InitializeSdk();
        Build(0);
        StepFrames(1);
        General::GameEvents::UpgradeCanvasInteraction(UpgradeCanvasType::Character, true);
        Step(1);
    }
    // The flag and the buttons of two cards must agree, so a panel that is ready but not yet
    // redrawn still counts as locked.
    bool Unlocked() const
    {
        return panels.player->isRewardedAdReady && panels.player->speedUpgradeRewardedButton->interactable &&
               panels.player->boxCapacityUpgradeRewardedButton->interactable;
    }
};

TEST_F(RewardedUpgradesTest, AWatchedAdGrantsItsCardsLevelForNothingAndTheButtonsUnlockTenSecondsLater)
{
    Open();
    ASSERT_TRUE(Unlocked());
    Tap(*panels.player->speedUpgradeRewardedButton);
    EXPECT_FALSE(panels.player->isRewardedAdReady);
    Step(8);   // a second to load, five to watch
    EXPECT_EQ(player.movementSpeedLevel, 1);
    EXPECT_EQ(player.boxCapacityLevel, 0) << "only the tapped card's reward is granted";
    EXPECT_EQ(wallet.moneyAmount, 0);
    EXPECT_EQ(Analytics().back(), "Character Speed Upgraded to : 1");
    EXPECT_FALSE(Unlocked());
    // The ad ended about six seconds after the tap, so the lock runs to about sixteen: at eight it
    // still holds, at eighteen it is over.
    Step(10);
    EXPECT_TRUE(Unlocked());
}

TEST_F(RewardedUpgradesTest, AnAdClosedEarlyGrantsNothingAndUnlocksTheButtonsAtOnce)
{
    Open();
    Tap(*panels.player->speedUpgradeRewardedButton);
    // One second goes to loading, so the ad is about one second into its five when it is closed.
    Step(2);
    ASSERT_TRUE(ads.CloseShownAd());
    Step(0.5);
    EXPECT_EQ(player.movementSpeedLevel, 0);
    EXPECT_TRUE(Unlocked());
}

TEST_F(RewardedUpgradesTest, AnAdThatNeverLoadsUnlocksTheButtonsOnceItsRequestTimesOut)
{
    Open();
    // Far more failures than the 35 seconds below can use up, so no retry gets an ad by luck.
    ads.FailNextLoads(1000);
    Tap(*panels.player->speedUpgradeRewardedButton);   // on the open panel
    Step(20);
    EXPECT_FALSE(panels.player->isRewardedAdReady);
    EXPECT_FALSE(panels.workers->isRewardedAdReady);
    Step(15);   // the request waits 30 s for its ad
    EXPECT_TRUE(panels.player->isRewardedAdReady);
    EXPECT_TRUE(panels.workers->isRewardedAdReady);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(player.movementSpeedLevel, 0);
}

}  // namespace
