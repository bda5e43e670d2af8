/*
 * Tests a simulated ad service from start-up through loading, showing, clicking and closing to
 * scene changes. Requests go to AdMediation, answers arrive as callbacks in later frames, and a
 * Journal subscribed to one format records them for comparison. A frame is 0.02 s, so frame counts
 * stand for times: the SDK takes 0.5 s to start and a load 1 s. Time is shared by the whole
 * process, so tests that stop the game clock must set it going again.
 */
#include "engine/services/AdMediation.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdMediation;
using engine::Time;

namespace {

using Entries = std::vector<std::string>;

// Hears one format's callbacks and notes each with the unscaled time it came at.
class Journal {
public:
    Entries entries;
    std::vector<double> at;
    // Collects load and display failures in one list, in the order they arrive.
    std::vector<AdErrorCode> errors;
    // Optional reactions run from inside the callback, so a test can make a new request while the
    // service is still reporting the last one.
    std::function<void(const std::string&)> onLoadedDo, onLoadFailedDo;

    Journal(const Journal&) = delete;   // the events hold its address
    explicit Journal(engine::AdEvents& e)
    {
        e.onLoaded.Subscribe(this, &Journal::Loaded);
        e.onLoadFailed.Subscribe(this, &Journal::LoadFailed);
        e.onDisplayed.Subscribe(this, &Journal::Displayed);
        e.onDisplayFailed.Subscribe(this, &Journal::DisplayFailed);
        e.onClicked.Subscribe(this, &Journal::Clicked);
        e.onHidden.Subscribe(this, &Journal::Hidden);
    }
    // Adds the two events that only rewarded ads have to the six common ones. A journal on
    // interstitials therefore can't record revenue or rewards.
    explicit Journal(engine::RewardedAdEvents& e) : Journal(static_cast<engine::AdEvents&>(e))
    {
        e.onRevenuePaid.Subscribe(this, &Journal::RevenuePaid);
        e.onReceivedReward.Subscribe(this, &Journal::Reward);
    }

    void Loaded(const std::string& unit, const engine::AdInfo&)
    {
        // Noted before the reaction runs, so whatever the reaction sets off comes later in the
        // list.
        Note("loaded " + unit);
        if (onLoadedDo) onLoadedDo(unit);
    }
    void LoadFailed(const std::string& unit, const engine::AdError& e)
    {
        Note("load failed " + unit);
        errors.push_back(e.code);
        if (onLoadFailedDo) onLoadFailedDo(unit);
    }
    void Displayed(const std::string&, const engine::AdInfo&) { Note("displayed"); }
    void DisplayFailed(const std::string&, const engine::AdError& e)
    {
        Note("display failed");
        errors.push_back(e.code);
    }
    void Clicked(const std::string&, const engine::AdInfo&) { Note("clicked"); }
    void Hidden(const std::string&, const engine::AdInfo&) { Note("hidden"); }
    void RevenuePaid(const std::string&, const engine::AdInfo&) { Note("revenue paid"); }
    void Reward(const std::string&, const engine::AdReward& r, const engine::AdInfo&)
    {
        Note("reward " + r.label + " x" + std::to_string(r.amount));
    }

private:
    void Note(std::string what)
    {
        entries.push_back(std::move(what));
        // Both lists grow together, so at[i] is the time of entries[i]. Unscaled time keeps
        // running while the game is paused.
        at.push_back(Time::unscaledTime());
    }
};

void StartSdk(engine::Application& app)
{
    auto& ads = app.system<AdMediation>();
    ads.SetSdkKey("key");
    ads.InitializeSdk();
    // 30 frames are 0.6 s, just past the start delay. A failed ASSERT below leaves only this
    // helper, and the calling test goes on.
    app.RunFrames(30);
    ASSERT_TRUE(ads.isInitialized());
}

void Load(engine::Application& app, AdFormat format, const std::string& unit)
{
    auto& ads = app.system<AdMediation>();
    format == AdFormat::Rewarded ? ads.LoadRewardedAd(unit) : ads.LoadInterstitial(unit);
    // 55 frames are 1.1 s, enough for a load of 1 s to be answered.
    app.RunFrames(55);
}

// Runs no frames, unlike Load, so a test can check that the call itself sends no callback.
void Show(AdMediation& ads, AdFormat format, const std::string& unit)
{
    format == AdFormat::Rewarded ? ads.ShowRewardedAd(unit) : ads.ShowInterstitial(unit);
}

class AdMediationTest : public testing_support::SceneFixture {
protected:
    AdMediation& ads = app.system<AdMediation>();
    // Restores the clock even when a failed ASSERT leaves a test early with the time scale at 0.
    ~AdMediationTest() override { Time::SetTimeScale(1); }
};

TEST_F(AdMediationTest, SdkComesUpAfterItsDelayAndOnlyWithAKey)
{
    int heard = 0;
    struct Counter {
        int* n;
        void Heard() { ++*n; }
    } counter{&heard};
    ads.onSdkInitialized.Subscribe(&counter, &Counter::Heard);

    engine::LogCapture log;
    ads.InitializeSdk();
    // A full second, twice the start delay, so a start that was merely slow would show up here.
    StepFrames(50);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_TRUE(log.Contains("SDK key"));

    Journal journal(ads.rewarded);
    ads.LoadRewardedAd("early");
    StepFrames(1);
    // Asking too early is answered by a failure callback a frame later, not by silence.
    EXPECT_EQ(journal.errors, std::vector{AdErrorCode::NotInitialised});

    ads.SetSdkKey("key");
    ads.SetUserId("USER_ID");
    ads.InitializeSdk();
    StepFrames(20);   // 0.4 s of the 0.5 s start
    EXPECT_EQ(heard, 0);
    // Together with the 20 frames before, this makes 0.52 s, just past the delay.
    StepFrames(6);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(ads.userId(), "USER_ID");
}

TEST_F(AdMediationTest, BannerIsMadeOnlyOnceTheSdkIsUp)
{
    engine::LogCapture log;
    ads.CreateBanner("banner", engine::BannerPosition::BottomCenter);
    EXPECT_EQ(ads.banner("banner"), nullptr);
    EXPECT_TRUE(log.Contains("banner \"banner\""));

    StartSdk(app);
    // The early request is not kept for later, so the banner has to be asked for again once the
    // SDK is up.
    ads.CreateBanner("banner", engine::BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("banner", {0, 0, 0, 1});
    ads.ShowBanner("banner");
    const engine::Banner* b = ads.banner("banner");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->position, engine::BannerPosition::BottomCenter);
    EXPECT_EQ(b->backgroundColour, engine::Vec4(0, 0, 0, 1));
    EXPECT_TRUE(b->visible);
    ads.HideBanner("banner");
    // The pointer fetched earlier still shows the current state, as hiding changes the banner and
    // doesn't remove it.
    EXPECT_FALSE(b->visible);

    ads.ShowBanner("other");
    EXPECT_TRUE(log.Contains("\"other\", which was never created"));
    // Showing an unknown banner only logs, so "banner" is still the only one.
    EXPECT_EQ(ads.banners().size(), 1u);
}

TEST_F(AdMediationTest, LoadsThatFailThreeTimesThenSucceedKeepComingWhilePaused)
{
    StartSdk(app);
    Journal journal(ads.rewarded);
    // Asks again from inside the failure callback, so the failed load must no longer count as
    // under way by then.
    journal.onLoadFailedDo = [this](const std::string& unit) { ads.LoadRewardedAd(unit); };
    ads.FailNextLoads(3);
    // Stops game time. Loads and retries must go on regardless.
    Time::SetTimeScale(0);
    const double asked = Time::unscaledTime();
    const double gameTime = Now();

    ads.LoadRewardedAd("reward");
    ads.LoadRewardedAd("reward");   // already loading: one answer
    EXPECT_FALSE(ads.IsRewardedAdReady("reward"));
    StepFrames(250);

    EXPECT_EQ(journal.entries, (Entries{"load failed reward", "load failed reward", "load failed reward", "loaded reward"}));
    EXPECT_EQ(journal.errors, std::vector<AdErrorCode>(3, AdErrorCode::NoFill));
    // Each try takes 1 s, so three failures and the success come 1, 2, 3 and 4 s after the first
    // request. The tolerance is just over one frame.
    for (size_t i = 0; i < journal.at.size(); ++i) EXPECT_NEAR(journal.at[i] - asked, double(i + 1), 0.021) << i;
    EXPECT_TRUE(ads.IsRewardedAdReady("reward"));
    EXPECT_EQ(Now(), gameTime);
}

// Follows one ad of each format from the show call until it is used up, with game time stopped.
// The journal subscribes after the load, so its entries start with "displayed".
TEST_F(AdMediationTest, ShownAdCountsDownOnUnscaledTimeThenRewardsAndHides)
{
    struct Case {
        AdFormat format;
        double seconds;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {AdFormat::Rewarded, 5, {"displayed", "revenue paid", "clicked", "reward Coins x3", "hidden"}},
        {AdFormat::Interstitial, 3, {"displayed", "clicked", "hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::Application caseApp;
        auto& caseAds = caseApp.system<AdMediation>();
        caseAds.provider.reward = {"Coins", 3};
        StartSdk(caseApp);
        Load(caseApp, c.format, "unit");
        // The format decides which constructor runs, and a Journal can't be copied, so it is made
        // on the heap.
        auto heard = c.format == AdFormat::Rewarded ? std::make_unique<Journal>(caseAds.rewarded)
                                                    : std::make_unique<Journal>(caseAds.interstitial);
        Journal& journal = *heard;

        Time::SetTimeScale(0);
        const double gameTime = Time::timeAsDouble();
        Show(caseAds, c.format, "unit");
        EXPECT_TRUE(journal.entries.empty()) << "no callback inside the call";
        caseApp.RunFrames(1);
        ASSERT_FALSE(journal.entries.empty());
        EXPECT_EQ(journal.entries[0], "displayed");
        ASSERT_TRUE(caseAds.shownAd());
        EXPECT_EQ(caseAds.shownAd()->adUnitId, "unit");
        EXPECT_EQ(caseAds.shownAd()->format, c.format);

        caseApp.RunFrames(50);
        EXPECT_TRUE(caseAds.ClickShownAd());
        // Brings the total to 0.1 s short of the end. For 5 s that is 1 + 50 + 194 = 245 frames,
        // or 4.9 s, and for 3 s it is 145 frames, or 2.9 s.
        caseApp.RunFrames(int(c.seconds * 50) - 56);
        ASSERT_TRUE(caseAds.shownAd());
        EXPECT_NEAR(caseAds.shownAd()->secondsLeft, 0.1, 0.021);
        EXPECT_EQ(journal.entries.back(), "clicked") << "nothing more before the countdown ends";

        caseApp.RunFrames(10);
        EXPECT_EQ(journal.entries, c.expected);
        EXPECT_FALSE(caseAds.shownAd());
        EXPECT_FALSE(caseAds.ClickShownAd());
        // Showing an ad spends it, so another load is needed before the next show.
        EXPECT_FALSE(caseAds.IsRewardedAdReady("unit") || caseAds.IsInterstitialReady("unit")) << "used up";
        EXPECT_EQ(Time::timeAsDouble(), gameTime) << "game time stood still";
        // The next case starts its SDK and loads on the same shared clock settings.
        Time::SetTimeScale(1);
    }
}

TEST_F(AdMediationTest, ClosingARewardedAdPaysOnlyOnceItsCountdownHasRunOut)
{
    struct Case {
        double closeAfter;   // seconds of the 5 s countdown watched before closing
        Entries expected;
    };
    // Closing at 4.9 s is still too early for the reward, although revenue is paid on display.
    // After 5.1 s the reward comes before "hidden". The provider's reward is left alone here, so
    // its default label and amount appear.
    const std::vector<Case> cases = {
        {1, {"displayed", "revenue paid", "hidden"}},
        {4.9, {"displayed", "revenue paid", "hidden"}},
        {5.1, {"displayed", "revenue paid", "reward Reward x1", "hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        engine::Application caseApp;
        auto& caseAds = caseApp.system<AdMediation>();
        StartSdk(caseApp);
        Load(caseApp, AdFormat::Rewarded, "unit");
        Journal journal(caseAds.rewarded);
        caseAds.ShowRewardedAd("unit");
        caseApp.RunFrames(1);
        // The loop below measures from the frame the ad appeared. Its small margin keeps rounding
        // in the summed frame times from adding a frame, and it also stops if the ad goes away by
        // itself.
        const double shownAt = Time::unscaledTime();
        while (Time::unscaledTime() - shownAt < c.closeAfter - 1e-9 && caseAds.shownAd()) caseApp.RunFrames(1);
        // The result isn't checked, because in the longest case the ad may already have closed on
        // its own.
        caseAds.CloseShownAd();
        caseApp.RunFrames(1);
        EXPECT_EQ(journal.entries, c.expected);
        EXPECT_FALSE(caseAds.shownAd());
        EXPECT_FALSE(caseAds.CloseShownAd()) << "nothing left to close";
    }
}

// Swaps the scene during a start, and later during a show and a load together. Each time the
// interrupted work must be forgotten, or a new request would be taken for a repeat and ignored.
TEST_F(AdMediationTest, WhatASceneSwapCutsShortCanBeAskedForAgainInTheNextScene)
{
    ads.SetSdkKey("key");
    ads.InitializeSdk();
    StepFrames(5);
    // Only 0.1 s of the start has passed. The key isn't set again afterwards, so it has to survive
    // the swap.
    app.LoadScene(std::make_unique<engine::Scene>());
    ads.InitializeSdk();
    StepFrames(30);
    ASSERT_TRUE(ads.isInitialized()) << "coming up";

    Load(app, AdFormat::Rewarded, "shown");
    ads.ShowRewardedAd("shown");
    ads.LoadInterstitial("loading");
    StepFrames(5);
    ASSERT_TRUE(ads.shownAd());
    app.LoadScene(std::make_unique<engine::Scene>());
    // Checked before another frame runs, so the ad must go with the old scene at once.
    EXPECT_FALSE(ads.shownAd()) << "the ad on screen";

    Journal journal(ads.interstitial);
    Load(app, AdFormat::Interstitial, "loading");
    // Exactly one entry: the cut-off load may not answer late and add a second.
    EXPECT_EQ(journal.entries, Entries{"loaded loading"}) << "the load under way";
    // Works only if the ad from the old scene no longer counts as being on screen.
    ads.ShowInterstitial("loading");
    StepFrames(1);
    EXPECT_EQ(journal.entries.back(), "displayed");
}

TEST_F(AdMediationTest, ShowThatCannotDisplayFailsWithItsReason)
{
    struct Case {
        const char* what;
        std::function<void(engine::Application&)> setUp;
        AdErrorCode expected;
        // Whether the rewarded ad can still be shown afterwards. A failed display uses it up, but
        // being turned away by another ad does not.
        bool stillLoaded;
    };
    const std::vector<Case> cases = {
        {"before the SDK is up", [](engine::Application&) {}, AdErrorCode::NotInitialised, false},
        {"nothing loaded", [](engine::Application& a) { StartSdk(a); }, AdErrorCode::NotReady, false},
        {"display fails", [](engine::Application& a) {
             StartSdk(a);
             Load(a, AdFormat::Rewarded, "unit");
             a.system<AdMediation>().FailNextDisplays(1);
         }, AdErrorCode::DisplayFailed, false},
        {"another ad on screen", [](engine::Application& a) {
             StartSdk(a);
             Load(a, AdFormat::Rewarded, "unit");
             Load(a, AdFormat::Interstitial, "inter");
             // No frame runs between this and the rewarded show, so the interstitial must block
             // other ads from the moment of the call.
             a.system<AdMediation>().ShowInterstitial("inter");
         }, AdErrorCode::AnotherAdOnScreen, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Application caseApp;
        auto& caseAds = caseApp.system<AdMediation>();
        c.setUp(caseApp);
        // Subscribed after the setup, and to rewarded ads only, so neither the loads nor the
        // interstitial appear in it.
        Journal journal(caseAds.rewarded);
        caseAds.ShowRewardedAd("unit");
        EXPECT_TRUE(journal.entries.empty()) << "no callback inside the call";
        caseApp.RunFrames(2);
        EXPECT_EQ(journal.entries, Entries{"display failed"});
        EXPECT_EQ(journal.errors, std::vector{c.expected});
        EXPECT_EQ(caseAds.IsRewardedAdReady("unit"), c.stillLoaded);
    }
}

TEST_F(AdMediationTest, ListenersThatAllShowTheLoadedAdSeeItOnce)
{
    StartSdk(app);
    Journal first(ads.rewarded), second(ads.rewarded);
    // Both listeners ask to show the same ad in the same round of callbacks. The second request
    // must be dropped without a "display failed".
    first.onLoadedDo = second.onLoadedDo = [this](const std::string& unit) { ads.ShowRewardedAd(unit); };
    ads.LoadRewardedAd("unit");
    // 1.2 s covers the load and the start of the show but not the 5 s countdown, so no reward is
    // expected yet.
    StepFrames(60);
    EXPECT_EQ(first.entries, (Entries{"loaded unit", "displayed", "revenue paid"}));
    EXPECT_EQ(first.errors, std::vector<AdErrorCode>{});
}

// The service needs random numbers of its own: five extra draws by the game must not change which
// of the 24 loads fail.
TEST_F(AdMediationTest, FailureRateReplaysForTheSameSeedWhateverTheGameDraws)
{
    auto outcomes = [](int gameDraws) {
        engine::Application caseApp;
        auto& caseAds = caseApp.system<AdMediation>();
        StartSdk(caseApp);
        caseAds.provider.loadFailureRate = 0.5f;
        // With no load time the answers arrive within the two frames run below.
        caseAds.provider.loadSeconds = 0;
        caseAds.SeedRandom(7);
        for (int i = 0; i < gameDraws; ++i) engine::Random::Value();
        for (int i = 0; i < 24; ++i) caseAds.LoadRewardedAd("u" + std::to_string(i));
        // Subscribing after the requests loses nothing, since callbacks wait for a later frame.
        Journal journal(caseAds.rewarded);
        caseApp.RunFrames(2);
        std::map<std::string, bool> loaded;
        // The unit is the word after the last space, and "load failed u3" doesn't start with
        // "loaded", so the prefix gives the outcome.
        for (const auto& e : journal.entries) loaded[e.substr(e.rfind(' ') + 1)] = e.starts_with("loaded");
        std::string pattern;
        // Goes by unit number and not by order of arrival. A unit that got no answer makes at()
        // throw.
        for (int i = 0; i < 24; ++i) pattern += loaded.at("u" + std::to_string(i)) ? 'L' : 'F';
        return pattern;
    };
    const std::string once = outcomes(0);
    EXPECT_EQ(outcomes(5), once);
    // Both outcomes must occur, as a run with only one of them would match itself even if the seed
    // had no effect.
    EXPECT_NE(once.find('L'), std::string::npos);
    EXPECT_NE(once.find('F'), std::string::npos);
}

}  // namespace
