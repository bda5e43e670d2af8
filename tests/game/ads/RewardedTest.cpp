/*
 * Exercises a rewarded ad request from asking, through loading, retries and showing, to payment or
 * an unpaid end. A test places one or two instances, runs a frame, asks through LoadRewardedAd and
 * then steps simulated time while request and ready events are logged. Instances share those
 * events and one ad system, so many checks are about which of them reacts. Step lengths matter:
 * they must cover a load, an ad or a retry wait and stop short of the next event.
 */
#include "game/ads/Rewarded.h"

#include <memory>

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class RewardedTest : public testing_support::AdsFixture {};

TEST_F(RewardedTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSecondsOnceEach)
{
    // Two instances hear every failure; only the one that asked retries, once per failure.
    Offer& asker = AddOffer(3);
    AddOffer(5);
    StepFrames(1);
    // With loading instant, the gap between two requests is the retry wait alone and can be
    // compared with the table below.
    ads.provider.loadSeconds = 0;
    ads.FailNextLoads(8);
    asker.rewarded->LoadRewardedAd();
    // The eight waits add up to 254 s; the ten seconds left over let the ninth load succeed and
    // its ad play to the reward.
    Step(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 10);

    const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64, 64};
    ASSERT_EQ(bus.requests.size(), waits.size() + 1);
    for (int id : bus.requests) EXPECT_EQ(id, 3);
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(bus.requestTimes[i + 1] - bus.requestTimes[i], waits[i], 0.05) << "after failure " << i + 1;
    EXPECT_EQ(asker.rewarded->retryAttempt, 0) << "the ninth load worked";
    EXPECT_EQ(asker.rewards, 1);
}

TEST_F(RewardedTest, OnlyTheRequestingInstanceIsPaidAndReadyFollowsTenSecondsLater)
{
    Offer& three = AddOffer(3);
    Offer& five = AddOffer(5);
    StepFrames(1);
    five.rewarded->LoadRewardedAd();
    EXPECT_EQ(three.rewarded->requestedRewardId, 5);
    Step(1.1);
    ASSERT_TRUE(ads.shownAd());
    Step(5);
    EXPECT_FALSE(ads.shownAd());
    EXPECT_EQ(five.rewards, 1);
    EXPECT_EQ(three.rewards, 0);
    EXPECT_TRUE(bus.readyTimes.empty());
    Step(10.1);
    ASSERT_EQ(bus.readyTimes.size(), 1u);
    EXPECT_NEAR(bus.readyTimes[0] - five.paidAt, 10, 0.03);
    EXPECT_EQ(three.endsWithoutReward + five.endsWithoutReward, 0);
}

TEST_F(RewardedTest, ANewerRequestTakesOverAndTheOlderOneEndsWithoutRewardOrRetry)
{
    Offer& older = AddOffer(3);
    Offer& newer = AddOffer(5);
    StepFrames(1);
    ads.FailNextLoads(1);
    older.rewarded->LoadRewardedAd();
    Step(1.2);   // failed; its retry waits 2 s
    newer.rewarded->LoadRewardedAd();
    // No frame runs between the new request and this check, so the older one has to end inside the
    // newer LoadRewardedAd call.
    EXPECT_EQ(older.endsWithoutReward, 1);
    EXPECT_FALSE(older.rewarded->isRequesting());
    // Long enough for the dropped 2 s retry to show up as a third request and for the newer ad to
    // pay, but over before the ready event that follows ten seconds after payment.
    Step(10);
    EXPECT_EQ(bus.requests, (std::vector<int>{3, 5})) << "the older retry stays quiet";
    EXPECT_EQ(newer.rewards, 1);
    EXPECT_EQ(older.rewards, 0);
    EXPECT_TRUE(bus.readyTimes.empty()) << "the newer request still runs: panels stay locked";
}

TEST_F(RewardedTest, ASwitchedOffInstanceThatWasOvertakenIsNotPaidForTheNewerAd)
{
    Offer& off = AddOffer(3, 0, "unitA");
    Offer& on = AddOffer(5, 0, "unitB");
    StepFrames(1);
    ads.FailNextLoads(1);
    off.rewarded->LoadRewardedAd();
    off.rewarded->gameObject().SetActive(false);   // hears no more requests
    Step(0.5);
    on.rewarded->LoadRewardedAd();
    Step(10);
    EXPECT_EQ(on.rewards, 1);
    EXPECT_EQ(off.rewards, 0);
    EXPECT_EQ(bus.requests, (std::vector<int>{3, 5}));
}

TEST_F(RewardedTest, AnAdEndingWithoutRewardFreesThePanelsAtOnce)
{
    struct Case {
        const char* what;
        // Zero also picks the branch below that lets the ad open and closes it early; a positive
        // value is both the component's limit and the expected delay of the ready event.
        float timeout;
        std::function<void(engine::AdMediation&)> during;   // once the request is made
        double run;
    };
    const std::vector<Case> cases = {
        {"closed early", 0, [](engine::AdMediation&) {}, 3},
        {"never loads in time", 20, [](engine::AdMediation& a) { a.provider.loadFailureRate = 1; }, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Application caseApp;
        auto& caseAds = caseApp.system<engine::AdMediation>();
        caseAds.SetSdkKey("k");
        caseAds.InitializeSdk();
        caseApp.RunFrames(30);
        testing_support::RewardedBusLog log;
        General::GameEvents::onRewardedAdReady.Subscribe(&log, &testing_support::RewardedBusLog::Ready);
        General::GameEvents::onRewardedAdRequested.Subscribe(&log, &testing_support::RewardedBusLog::Requested);
        Rewarded* rewarded = nullptr;
        int rewards = 0, ends = 0;
        {
            engine::Scene::BuildScope build(caseApp.scene());
            rewarded = &caseApp.scene().CreateObject("R").AddComponent<Rewarded>();
        }
        rewarded->rewardId = 1;
        rewarded->adUnitId = "u";
        rewarded->requestTimeout = c.timeout;
        rewarded->giveRewardAction.AddListener([&] { ++rewards; });
        rewarded->noRewardAction.AddListener([&] { ++ends; });
        caseApp.RunFrames(1);
        rewarded->LoadRewardedAd();
        c.during(caseAds);
        const double asked = engine::Time::timeAsDouble();
        if (c.timeout == 0) {
            caseApp.RunFor(1.5);
            ASSERT_TRUE(caseAds.shownAd());
            caseAds.CloseShownAd();
        }
        caseApp.RunFor(c.run);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(ends, 1);
        // The early-close case runs only 3 s after closing, so a ready event held back ten
        // seconds, as after a payment, would be missing here.
        ASSERT_EQ(log.readyTimes.size(), 1u);
        if (c.timeout > 0) {
            EXPECT_NEAR(log.readyTimes[0] - asked, c.timeout, 0.05);
        }
        const size_t asks = log.requests.size();
        // More than twice the longest retry wait of 64 s, so a retry left alive would have to show
        // itself.
        caseApp.RunFor(130);
        EXPECT_EQ(log.requests.size(), asks) << "no retry after the request ended";
        // log is declared after caseApp and is therefore destroyed first; the global events have
        // to drop their handlers before that.
        General::GameEvents::Clear();
    }
}

TEST_F(RewardedTest, AnAdAskedForWhileAnotherCoversTheScreenShowsWhenItCloses)
{
    Offer& offer = AddOffer(2);
    StepFrames(1);
    ads.LoadInterstitial("inter");
    Step(1.1);
    ads.ShowInterstitial("inter");
    StepFrames(1);
    offer.rewarded->LoadRewardedAd();
    Step(2.5);   // loaded while the interstitial still plays
    ASSERT_TRUE(ads.shownAd());
    EXPECT_EQ(ads.shownAd()->format, engine::AdFormat::Interstitial);
    Step(1);
    ASSERT_TRUE(ads.shownAd());
    EXPECT_EQ(ads.shownAd()->format, engine::AdFormat::Rewarded);
    EXPECT_LE(bus.requests.size(), 2u) << "no asking again every frame while the screen is covered";
    Step(5.1);
    EXPECT_EQ(offer.rewards, 1);
}

TEST_F(RewardedTest, ARequestMadeWhileAnotherInstancesAdOfTheSameUnitPlaysIsShownAfterIt)
{
    Offer& first = AddOffer(2);
    Offer& second = AddOffer(3);
    StepFrames(1);
    first.rewarded->LoadRewardedAd();
    Step(1.5);
    ASSERT_TRUE(ads.shownAd());
    // The first ad is already on screen, so unlike a request overtaken before its ad opens, the
    // first one still gets its reward.
    second.rewarded->LoadRewardedAd();
    Step(5);
    EXPECT_EQ(first.rewards, 1) << "watched to its end";
    Step(0.5);
    ASSERT_TRUE(ads.shownAd()) << "the second one's own ad";
    Step(5.2);
    EXPECT_EQ(second.rewards, 1);
    EXPECT_EQ(first.rewards, 1);
}

TEST_F(RewardedTest, ARequestOutlivingItsSceneLeavesNoHandlerBehind)
{
    Offer& offer = AddOffer(4);
    StepFrames(1);
    offer.rewarded->LoadRewardedAd();
    offers.clear();
    app.LoadScene(std::make_unique<engine::Scene>());
    // The ad system belongs to the application and outlives the scene, so a handler left in its
    // events would later call a destroyed component.
    EXPECT_EQ(ads.rewarded.onLoaded.count(), 0u);
    EXPECT_EQ(ads.rewarded.onReceivedReward.count(), 0u);
    Step(2);   // the load still finishes and reports to nobody
}

}  // namespace
