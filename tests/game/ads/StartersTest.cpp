/*
 * Checks the small components that start the ad, analytics and social services when a scene
 * begins. Each test adds a starter to the scene, steps time past the service's start-up and reads
 * the result from the service itself. The services belong to the application, so a second starter
 * meets one that is already running. Settings that shape a start are made before the first frame.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/SocialSdk.h"
#include "game/ads/ADS.h"
#include "game/ads/GA_Initializer.h"
#include "game/ads/SocialSdkInitializer.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Time;

class StartersTest : public testing_support::GameFixture {
protected:
    // The time scale is global; a test that stops halfway through a covered game would otherwise
    // leave time standing still for the next one.
    ~StartersTest() override { Time::SetTimeScale(1); }

    // The build scope closes on return, but no frame has run yet, so the caller can still fill in
    // fields such as sdkKey.
    template <class T> T& Add(const char* name)
    {
        engine::Scene::BuildScope build(scene());
        return scene().CreateObject(name).AddComponent<T>();
    }
    engine::AdMediation& ads = app.system<engine::AdMediation>();
    engine::SocialSdk& social = app.system<engine::SocialSdk>();
};

TEST_F(StartersTest, TheBannerComesOnlyOnceTheAdSdkIsUp)
{
    ads.provider.initialiseSeconds = 0.5;
    ADS& banner = Add<ADS>("Ads");
    banner.sdkKey = "key";
    banner.bannerAdUnitId = "banner";
    StepFrames(2);
    EXPECT_EQ(ads.userId(), "USER_ID");
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_TRUE(ads.banners().empty());
    Step(0.6);
    const engine::Banner* shown = ads.banner("banner");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->visible);
    EXPECT_EQ(shown->position, engine::BannerPosition::BottomCenter);
    EXPECT_EQ(shown->backgroundColour, engine::Vec4(0, 0, 0, 1));
}

TEST_F(StartersTest, TheAnalyticsStarterStartsTheServiceAndAnotherStartWritesNothingTwice)
{
    // The process id keeps test runs going on side by side from sharing a file; a leftover of the
    // same name would spoil the line count.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("scrap-ga-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(file);
    engine::Analytics& analytics = app.system<engine::Analytics>();
    analytics.SetFilePath(file.string());
    analytics.NewDesignEvent("Early");
    Add<GA_Initializer>("Analytics");
    EXPECT_FALSE(analytics.isInitialized());
    StepFrames(1);
    EXPECT_TRUE(analytics.isInitialized());
    analytics.Initialize();   // the data container starts it too
    Add<GA_Initializer>("AnalyticsAgain");
    StepFrames(1);
    analytics.Shutdown();
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // One event was sent, before the first start, and the service was then started three times;
    // the event must be neither lost nor repeated.
    EXPECT_EQ(lines, 1);
    std::filesystem::remove(file);
}

TEST_F(StartersTest, CoveringTheGameStopsTimeAndUncoveringBringsBackTheScaleInForce)
{
    Add<SocialSdkInitializer>("Social");
    Step(0.5);
    ASSERT_TRUE(social.isInitialized());
    EXPECT_EQ(social.activationCount(), 1);

    struct Case {
        float before;   // 0: the player had paused the game
    };
    // 0.5 shows that the old scale is brought back rather than reset to 1, and 0 that uncovering
    // does not resume a game the player had paused.
    for (Case c : {Case{1}, Case{0}, Case{0.5f}}) {
        SCOPED_TRACE(c.before);
        Time::SetTimeScale(c.before);
        social.ReportFocus(false);
        EXPECT_EQ(Time::timeScale(), 0);
        social.ReportFocus(true);
        EXPECT_EQ(Time::timeScale(), c.before);
    }
}

TEST_F(StartersTest, TheSocialSdkSaysOnceWhenItFailsAndIsOnlyActivatedOnASecondStart)
{
    // The log owns the sink; this pointer is only good until RemoveSink.
    auto* capture = static_cast<engine::CaptureLogSink*>(engine::Log::AddSink(std::make_unique<engine::CaptureLogSink>()));
    social.failInitialisation = true;
    Add<SocialSdkInitializer>("Social");
    Step(0.5);
    ASSERT_EQ(capture->lines.size(), 1u);
    EXPECT_EQ(capture->lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture->lines[0].text, "Failed to initialise the social SDK");
    engine::Log::RemoveSink(capture);

    engine::SocialSdk& fresh = app.system<engine::SocialSdk>();
    fresh.failInitialisation = false;
    fresh.Initialize(nullptr, nullptr);
    Step(0.5);
    // The SDK is already up when this starter begins, so a single frame has to be enough for the
    // activation.
    Add<SocialSdkInitializer>("SocialAgain");   // a later scene's starter
    StepFrames(1);
    EXPECT_EQ(fresh.activationCount(), 1);
}

}  // namespace
