/*
 * Runs the loading screen against a small game scene made of four steps: a load that completes,
 * one that throws halfway and one for a name that was never registered, with the bar formula
 * checked on its own. The fixture registers the steps, Open builds the screen, and StepFrames
 * advances the load. The catalog, its time budget and exitOnFailure are static, so the fixture's
 * destructor resets them for later tests.
 */
#include "game/core/LoadingScene.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/factory/BuildLoadingScene.h"
#include "tests/support/SceneFixture.h"

using General::LoadingScene;

namespace {

// A game scene of four steps behind the loading screen; one step may be broken.
class Loading : public testing_support::SceneFixture {
protected:
    Loading()
    {
        engine::SceneCatalog::loadBudgetSeconds = 0;   // one step a frame
        engine::SceneCatalog::RegisterSteps("Game", [this] {
            std::vector<engine::SceneLoad::Step> steps;
            for (int i = 0; i < 4; ++i)
                steps.push_back([this, i](engine::Scene& s) {
                    // Read when the step runs, so a test can choose the broken step after the
                    // fixture is built. The index starts at 0: brokenStep 2 is reported as step 3
                    // of 4.
                    if (i == brokenStep) throw std::runtime_error("assets/tuning.json: areas[0]: expected an object");
                    s.CreateObject("Part" + std::to_string(i));
                });
            return steps;
        });
    }
    ~Loading() override
    {
        // The registered lambda holds a pointer to this fixture, so it must not stay in the
        // catalog afterwards.
        engine::SceneCatalog::Clear();
        engine::SceneCatalog::loadBudgetSeconds = 0.008;
        LoadingScene::exitOnFailure = false;
    }
    LoadingScene& Open(const std::string& name = "Game") { return Scenes::BuildLoadingScene(scene(), name); }
    int brokenStep = -1;
};

}  // namespace

TEST(LoadingSceneBar, FillsWithTheProgressOverNineTenthsAndNeverBeyondFull)
{
    struct Case {
        float progress, fill;
    };
    // The fill is progress divided by 0.9 and held between 0 and 1: 0.45 gives 0.5, 0.95 stays at
    // 1 and -0.1 stays at 0.
    for (Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{0.95f, 1}, Case{1, 1}, Case{-0.1f, 0}})
        EXPECT_FLOAT_EQ(LoadingScene::BarFill(c.progress), c.fill) << c.progress;
}

TEST_F(Loading, TheBarShowsHowFarTheGameSceneIsBuiltUntilTheGameSceneReplacesIt)
{
    LoadingScene& loader = Open();
    engine::Image* bar = loader.loadingBar;
    ASSERT_NE(bar, nullptr);
    std::vector<float> fills;
    // The name is checked again after the step because the load can finish in that frame; bar
    // belongs to the loading scene and is read only while that scene is current.
    for (int frame = 0; frame < 4 && scene().name == "Loading"; ++frame) {
        StepFrames(1);
        if (scene().name == "Loading") fills.push_back(bar->fillAmount());
    }
    // The bar is set before each frame's step: 0 of 4, 1 of 4, 2 of 4 (progress 0.45: half), 3 of 4.
    EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.25f, 0.5f}));
    StepFrames(2);
    EXPECT_EQ(scene().name, "Game");
    EXPECT_NE(scene().Find("Part3"), nullptr);
}

TEST_F(Loading, AFailedLoadIsLoggedShownAndQuitsWithAFailureWhenNoOneCanReadIt)
{
    brokenStep = 2;
    LoadingScene::exitOnFailure = true;
    engine::LogCapture log;
    LoadingScene& loader = Open();
    // More frames than the three needed to reach the broken step, so the checks also show that the
    // failed state lasts.
    StepFrames(6);
    EXPECT_TRUE(loader.hasFailed());
    EXPECT_EQ(scene().name, "Loading");
    EXPECT_TRUE(log.Contains("loading: scene 'Game' failed to load at step 3 of 4: assets/tuning.json: areas[0]"));
    EXPECT_NE(loader.statusText->text.find("Could not load the game"), std::string::npos);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.exitStatus(), LoadingScene::kFailureStatus);
}

TEST_F(Loading, AnUnknownSceneFailsTheSameWay)
{
    engine::LogCapture log;
    LoadingScene& loader = Open("Attic");
    StepFrames(2);
    EXPECT_TRUE(log.Contains("loading: there is no scene called 'Attic'"));
    EXPECT_TRUE(loader.hasFailed());
    EXPECT_FALSE(app.quitRequested()) << "with a window the message stays up";
}
