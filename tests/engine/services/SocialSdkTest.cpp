/*
 * Drives the social SDK service through its start-up, which takes several frames, and records each
 * callback as a word in `heard`, so that order and number can be compared at once. The cases cover
 * a normal start, a failed one, and one interrupted by a scene change.
 */
#include "engine/services/SocialSdk.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class SocialSdkTest : public testing_support::SceneFixture {
protected:
    engine::SocialSdk& social = app.system<engine::SocialSdk>();
    std::vector<std::string> heard;
    // The time scale is static state, so a test that pauses would otherwise leave the next one
    // paused.
    ~SocialSdkTest() override { engine::Time::SetTimeScale(1); }

    void Initialize()
    {
        social.Initialize([this] { heard.push_back(social.isInitialized() ? "up" : "failed"); },
                          [this](bool shown) { heard.push_back(shown ? "shown" : "hidden"); });
    }
};

TEST_F(SocialSdkTest, ComesUpWhilePausedThenHearsFocusChanges)
{
    engine::Time::SetTimeScale(0);
    Initialize();
    social.ReportFocus(false);   // before it is up: not heard
    social.ReportFocus(true);
    StepFrames(9);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(social.isInitialized());
    // Start-up ends on frame 10 or 11: nothing was heard after 9. It finishes at time scale 0, so
    // it cannot depend on scaled time.
    StepFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"up"});

    social.ActivateApp();
    EXPECT_EQ(social.activationCount(), 1);
    for (bool focus : {false, false, true, true}) social.ReportFocus(focus);
    EXPECT_EQ(heard, (std::vector<std::string>{"up", "hidden", "shown"})) << "changes only";

    heard.clear();
    // On a service that is already up, the new callback runs by the next frame, and the null
    // second argument does not replace the hide callback.
    social.Initialize([this] { heard.push_back("again"); }, nullptr);
    StepFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"again"});
    social.ReportFocus(false);
    EXPECT_EQ(heard.back(), "hidden") << "the earlier hide callback stays";
}

TEST_F(SocialSdkTest, AFailedStartStillCallsBack)
{
    social.failInitialisation = true;
    Initialize();
    StepFrames(20);
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
    social.ReportFocus(false);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SocialSdkTest, AStartCutShortByASceneSwapStartsAfreshInTheNextScene)
{
    Initialize();
    StepFrames(2);
    app.LoadScene(std::make_unique<engine::Scene>());
    StepFrames(20);
    EXPECT_FALSE(social.isInitialized());
    EXPECT_TRUE(heard.empty()) << "the old scene's callback is dropped";
    social.Initialize([this] { heard.push_back("next scene"); }, nullptr);
    StepFrames(20);
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(heard, std::vector<std::string>{"next scene"});
}

}  // namespace
