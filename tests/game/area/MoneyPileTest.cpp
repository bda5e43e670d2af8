/*
 * Drives the rewarded money pile through its whole cycle: on offer, stood on for two seconds, ad
 * requested, ad watched, reward paid, hidden, and offered again. The fixture sets short waits and
 * a reward list, and its simulated ads take known times, so the steps add up to the stage a test
 * wants to look at. The amount follows the stored car count, which a test may change between
 * offers or in mid-ad. Other tests break the cycle off by closing the ad, failing its load or
 * stepping off too soon.
 */
#include "game/area/MoneyPile.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdMediation.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Rewarded.h"
#include "game/core/GameEvents.h"
#include "game/scene/assets/AdsAssets.h"
#include "game/scene/factory/BuildAds.h"
#include "tests/game/area/SalesFixture.h"

using engine::Vec3;

namespace {

// The scene's money pile on the origin with its own rewarded video (loads take 1 s, the
// ad plays 5 s), the wallet and a player moved by hand.
class MoneyPileTest : public testing_support::SalesFixture {
protected:
    // The pile is not built here but in Build, so that a test can still change the timeout or the
    // rewards in assets first.
    MoneyPileTest()
    {
        assets.rewarded = {{"moneyPile", 1, "rewarded"}};
        assets.rewardedTimeoutSeconds = 60;
        assets.moneyPileWaitSeconds = 1;
        assets.moneyPileRewards = {50, 100, 200};
        ads.SetSdkKey("test-key");
        ads.InitializeSdk();
        StepFrames(30);
        General::GameEvents::onRewardedAdRequested.Subscribe(this, &MoneyPileTest::Requested);
    }

    // Passing kNoCount leaves the stored count untouched, which gives a test the state of a save
    // without the key. Any other value, negative ones included, is written before the pile exists.
    MoneyPile& Build(int storedCarCount)
    {
        if (storedCarCount != kNoCount) engine::Prefs::SetInt("CarCount", storedCarCount);
        {
            engine::Scene::BuildScope build(scene());
            pile = &Scenes::BuildMoneyPile(scene(), assets, {0, 0, 0});
        }
        player = &Player(kAway);
        Step(2.1);   // found the player and on offer
        return *pile;
    }
    void Requested(int) { ++requests; }
    void StandOn() { player->transform().SetPosition({0, 0, 0}); }
    void StepOff() { player->transform().SetPosition(kAway); }
    std::string label() const { return pile->amountText->text; }
    float labelScale() const { return pile->amountText->transform().localScale().x; }
    // Stands until the ad is asked for, watches it to the end and walks away.
    int StandAndWatch()
    {
        const int before = recorder.credited();
        StandOn();
        Step(2.1 + 1.2 + 5.1);
        StepOff();
        return recorder.credited() - before;
    }

    static constexpr int kNoCount = -1000;
    // The two spots lie either side of the 5 units at which the label shrinks away: 4.5 shows it
    // without standing on the pile, 5.5 hides it.
    static constexpr Vec3 kNear{0, 0, 4.5f};
    static constexpr Vec3 kAway{0, 0, 5.5f};
    engine::AdMediation& ads = app.system<engine::AdMediation>();
    Scenes::AdsAssets assets;
    MoneyPile* pile = nullptr;
    engine::GameObject* player = nullptr;
    int requests = 0;
};

TEST_F(MoneyPileTest, PaysByTheCompletedCarCountReadAfreshEachTimeItIsOffered)
{
    struct Case {
        int storedCarCount;
        int paid;
    };
    // Each count is stored while the pile waits to come back.
    const std::vector<Case> cases = {{kNoCount, 50}, {0, 50}, {1, 100}, {2, 200}, {7, 200}, {-3, 50}};
    Build(cases[0].storedCarCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedCarCount);
        if (c.storedCarCount != kNoCount) engine::Prefs::SetInt("CarCount", c.storedCarCount);
        Step(1.1);   // back on offer after its wait, with the count read then
        ASSERT_TRUE(pile->isReady);
        player->transform().SetPosition(kNear);
        Step(0.5);
        EXPECT_EQ(label(), "+" + std::to_string(c.paid));
        EXPECT_EQ(StandAndWatch(), c.paid);
        EXPECT_FALSE(pile->generalObject->activeSelf()) << "hidden until it comes back";
    }
}

// The amount is fixed by the time the ad is asked for. The count goes from 0 to 2 while the ad is
// under way, yet this visit still pays 50, and the 200 shows once the pile has waited and
// returned.
TEST_F(MoneyPileTest, ACarSoldDuringTheAdLeavesItsAmountAndCountsOnceThePileReturns)
{
    Build(0);
    StandOn();
    Step(2.1);
    ASSERT_TRUE(pile->isDone);
    engine::Prefs::SetInt("CarCount", 2);
    General::GameEvents::CarSold(1, nullptr);
    Step(1.2 + 5.1);
    EXPECT_EQ(recorder.credited(), 50);
    StepOff();
    Step(1.1);
    player->transform().SetPosition(kNear);
    Step(0.5);
    EXPECT_EQ(label(), "+200");
}

TEST_F(MoneyPileTest, AnAdClosedEarlyOffersThePileAgainToThePlayerStillStandingOnIt)
{
    Build(1);
    StandOn();
    // After 3.3 s the two seconds of standing and the one of loading are over, so the ad is on
    // screen with most of its 5 s left.
    Step(2.1 + 1.2);
    ASSERT_TRUE(ads.shownAd());
    ads.CloseShownAd();
    Step(0.1);
    EXPECT_TRUE(pile->isReady);
    EXPECT_FALSE(pile->isDone);
    EXPECT_TRUE(pile->generalObject->activeSelf());
    EXPECT_EQ(recorder.credited(), 0);
    // Just after the early close there is still one request: the pile is back on offer, but the
    // standing time has to build up from the start before it asks again.
    EXPECT_EQ(requests, 1);
    Step(2.1);   // never left: two more seconds ask again
    EXPECT_EQ(requests, 2);
    Step(1.2 + 5.1);
    EXPECT_EQ(recorder.credited(), 100);
}

// The ad is asked for about 2 s into the first step, so the 19 s end just short of the 20 s
// timeout and the further 1.1 s just beyond it. Stepping off keeps the returned pile from being
// triggered again.
TEST_F(MoneyPileTest, AnAdThatNeverLoadsGivesThePileBackAfterTheTimeout)
{
    assets.rewardedTimeoutSeconds = 20;
    Build(0);
    ads.provider.loadFailureRate = 1;
    StandOn();
    Step(2.1);
    StepOff();
    ASSERT_TRUE(pile->isDone);
    Step(19);
    EXPECT_TRUE(pile->isDone);
    Step(1.1);
    EXPECT_TRUE(pile->isReady);
    EXPECT_FALSE(pile->isDone);
}

// Standing time does not add up across visits. Two stays of 1.9 s make 3.8 s without a request,
// and it takes 0.15 s more of the second stay, 2.05 s unbroken, to get one.
TEST_F(MoneyPileTest, SteppingOffBeforeTwoSecondsNeedsAFullTwoSecondsAgain)
{
    Build(0);
    StandOn();
    Step(1.9);
    StepOff();
    Step(0.1);
    EXPECT_EQ(pile->stayTimer, 0);
    StandOn();
    Step(1.9);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(pile->isReady);
    Step(0.15);
    EXPECT_EQ(requests, 1);
    EXPECT_FLOAT_EQ(pile->fillImage->fillAmount(), 1);
}

TEST_F(MoneyPileTest, TheLabelShrinksAwayFiveUnitsOffAndKeepsItsText)
{
    Build(2);
    player->transform().SetPosition(kNear);
    Step(1);
    EXPECT_NEAR(labelScale(), 1, 0.01);
    EXPECT_EQ(label(), "+200");
    // A sale is announced with the count back at 0, so a label that refreshed now would read +50.
    // It has to keep +200 while it shrinks.
    engine::Prefs::SetInt("CarCount", 0);
    General::GameEvents::CarSold(0, nullptr);
    player->transform().SetPosition({0, 0, 5});
    Step(1);
    EXPECT_NEAR(labelScale(), 0, 0.01);
    EXPECT_EQ(label(), "+200");
}

TEST_F(MoneyPileTest, AnEmptyRewardListPaysNothingAndSaysSo)
{
    // The log takes ownership of the sink and hands back a plain pointer, which is valid until the
    // sink is removed at the end. It is added before the pile is built so that a message from any
    // later moment is caught.
    auto* capture = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    assets.moneyPileRewards.clear();
    Build(3);
    EXPECT_EQ(pile->RewardAmount(), 0);
    EXPECT_EQ(StandAndWatch(), 0);
    bool said = false;
    for (const auto& line : capture->lines) said = said || line.text.find("rewardsByCarCount is empty") != std::string::npos;
    EXPECT_TRUE(said);
    engine::Log::RemoveSink(capture);
}

}  // namespace
