/*
 * Drives the tutorial manager through whole runs of steps and checks what is open, shown, stored
 * and reported at each moment. A step opens when enough cars are done, ends through StepCompleted,
 * and after a pause is stored as done before the next one opens. Steps offered while another is
 * open wait in `formerIndicators`. Progress and the car count live in Prefs, so tests set these
 * directly to stand for a restart or for earlier sales. Most time steps land just before or just
 * after a pause ends.
 */
#include "game/tutorial/IndicatorManager.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "game/core/GameEvents.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "tests/support/GameFixture.h"

namespace {

// A manager with an arrow, a player and one target, panel and (optionally) camera per
// step, all built as a loaded scene would be.
class IndicatorManagerTest : public testing_support::GameFixture {
protected:
    ~IndicatorManagerTest() override
    {
        // The manager is reached through static calls, so its shared state has to be cleared
        // before the next test builds another.
        Tutorial::IndicatorManager::Clear();
    }

    struct StepSpec {
        int neededCar = 0;
        float cameraTimer = 0;   // 0: the step has no camera
        float distance = 0;
    };

    // Gives each step an id equal to its index and a target 10 units further along x. Arrow,
    // panels and cameras start switched off, so one found on was switched on by the manager or by
    // the test itself. Stored values that the manager should start from are set before this call.
    Tutorial::IndicatorManager& Build(const std::vector<StepSpec>& steps)
    {
        engine::Scene::BuildScope build(scene());
        player = &scene().CreateObject("Hero");
        player->tag = "Player";
        // Fifty units from the first target, well outside the hint distance used in these tests.
        player->transform().SetPosition({0, 0, -50});
        arrow = &scene().CreateObject("Arrow");
        arrow->SetActive(false);
        auto& holder = scene().CreateObject("Tutorial");
        manager = &holder.AddComponent<Tutorial::IndicatorManager>();
        manager->arrowObj = arrow;
        for (size_t i = 0; i < steps.size(); ++i) {
            Tutorial::IndicatorInfo ii;
            ii.id = int(i);
            ii.neededCar = steps[i].neededCar;
            auto& target = scene().CreateObject("Target" + std::to_string(i));
            target.transform().SetPosition({float(i) * 10, 0, 0});
            ii.showArea = &target.transform();
            ii.openCanvas = &scene().CreateObject("Panel" + std::to_string(i));
            ii.openCanvas->SetActive(false);
            if (steps[i].cameraTimer > 0) {
                ii.openCamera = &scene().CreateObject("Camera" + std::to_string(i));
                ii.openCamera->SetActive(false);
                ii.cameraTimer = steps[i].cameraTimer;
            }
            ii.distance = steps[i].distance;
            manager->indicators.push_back(ii);
        }
        return *manager;
    }

    Tutorial::IndicatorInfo& Info(int i) { return manager->indicators[size_t(i)]; }
    // Compares addresses within `indicators`, so the vector must not grow once the manager runs.
    // Between two steps `isTutorialActivated` is false and no step counts as open.
    bool IsOpen(int i) const { return manager->isTutorialActivated && manager->currentIndicator == &manager->indicators[size_t(i)]; }
    const std::vector<std::string>& Analytics() { return app.system<engine::Analytics>().designEvents(); }
    // Only announces a sale. The car count stays as it is, so a test that needs a higher one
    // stores it first.
    void Sale() { General::GameEvents::CarSold(0, nullptr); }

    engine::GameObject* player = nullptr;
    engine::GameObject* arrow = nullptr;
    Tutorial::IndicatorManager* manager = nullptr;
};

TEST_F(IndicatorManagerTest, FirstRunOpensStepZeroWithArrowPanelAndCameraForItsTimer)
{
    Build({{0, 1.0f}, {0, 0}});
    StepFrames(1);
    EXPECT_TRUE(IsOpen(0));
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform().position(), Info(0).showArea->position());
    EXPECT_TRUE(Info(0).openCanvas->activeSelf());
    EXPECT_TRUE(Info(0).openCamera->activeSelf());
    EXPECT_EQ(Analytics(), std::vector<std::string>{"Tutorial Started : 0"});
    Step(0.9);
    EXPECT_TRUE(Info(0).openCamera->activeSelf());
    // The total is now a little over 1.05 s, past the camera's 1 s.
    Step(0.15);
    EXPECT_FALSE(Info(0).openCamera->activeSelf());
    EXPECT_TRUE(IsOpen(0)) << "the camera closing does not end the step";
}

TEST_F(IndicatorManagerTest, ACameraHidesEveryOtherPanelWhileTheNewStepShowsItsOwn)
{
    Build({{0, 0}, {0, 2.0f}});
    StepFrames(1);
    Info(1).openCanvas->SetActive(true);   // a leftover panel of a later step
    Tutorial::IndicatorManager::StepCompleted(0);
    // Long enough for the quarter-second pause, yet well within the new camera's 2 s.
    Step(0.3);
    EXPECT_TRUE(IsOpen(1));
    EXPECT_TRUE(Info(1).openCamera->activeSelf());
    EXPECT_TRUE(Info(1).openCanvas->activeSelf());
    EXPECT_FALSE(Info(0).openCanvas->activeSelf());
}

TEST_F(IndicatorManagerTest, ACompleterWorksOnlyWhileItsStepIsCurrentAndAnEarlyCallCompletesItsStepWhenItComes)
{
    // No step needs a car, so completions alone move the tutorial on.
    Build({{0}, {0}, {0}, {0}});
    Tutorial::IndicatorCompleter* completers[4];
    {
        engine::Scene::BuildScope build(scene());
        for (int i = 0; i < 4; ++i) {
            completers[i] = &scene().CreateObject("Completer").AddComponent<Tutorial::IndicatorCompleter>();
            completers[i]->stepID = i;
        }
    }
    completers[3]->pollsGoal = true;   // a full magnet: asked again every frame while it holds
    Step(0.1);
    completers[0]->CompleteThisStep();
    Step(0.3);
    ASSERT_EQ(manager->currentStep, 1);

    // Both calls come while step 1 is open and must not finish anything yet. The manager may
    // remember the first, but not the polled one.
    completers[2]->CompleteThisStep();
    completers[3]->CompleteThisStep();
    Step(0.3);
    EXPECT_FALSE(completers[2]->isDone);
    EXPECT_FALSE(Info(2).state);
    EXPECT_TRUE(IsOpen(1));

    completers[1]->CompleteThisStep();
    Step(0.3);
    EXPECT_TRUE(completers[2]->isDone) << "met before it opened: done as it opens";
    // Step 2 completed itself on opening, so a second quarter-second pause has to pass before step
    // 3 opens.
    Step(0.3);
    EXPECT_EQ(manager->currentStep, 3);
    EXPECT_TRUE(IsOpen(3)) << "a polled goal is not remembered";
    completers[3]->CompleteThisStep();
    Step(5.1);   // the long pause after step 3
    // One past the last index, which means that no step is left.
    EXPECT_EQ(manager->currentStep, 4);
    EXPECT_FALSE(manager->isTutorialActivated);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(IndicatorManagerTest, TheNextStepOpensFiveSecondsAfterStepThreeElseAQuarterSecond)
{
    Build({{0}, {0}, {0}, {0}, {0}});
    StepFrames(1);
    // Indexed by the step just completed. Each pause is probed 0.05 s before and after its end:
    // for step 3 that is 4.95 s, still closed, and 5.05 s, open.
    const double waits[] = {0.25, 0.25, 0.25, 5.0};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(IsOpen(id));
        Tutorial::IndicatorManager::StepCompleted(id);
        EXPECT_FALSE(manager->isTutorialActivated);
        Step(waits[id] - 0.05);
        EXPECT_FALSE(manager->isTutorialActivated);
        EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo" + std::to_string(id)), 0) << "saved only after the wait";
        Step(0.1);
        EXPECT_EQ(engine::Prefs::GetInt("IndicatorInfo" + std::to_string(id)), 1);
    }
    EXPECT_TRUE(IsOpen(4));
}

TEST_F(IndicatorManagerTest, AStepOfferedWhileAnotherIsOpenWaitsInTheQueueAndOpensFirst)
{
    // Step 2 is offered at one car while step 0 is open; step 1 only at two cars.
    Build({{0}, {2}, {1}});
    StepFrames(1);
    // The count goes in before the sale is announced, because the search for a new step compares
    // it with `neededCar`.
    engine::Prefs::SetInt("CarCount", 1);
    Sale();
    Step(0.3);
    EXPECT_TRUE(IsOpen(0));
    ASSERT_EQ(manager->formerIndicators.size(), 1u);
    EXPECT_EQ(manager->formerIndicators[0], &Info(2));

    engine::Prefs::SetInt("CarCount", 2);   // another car done before the step ends
    Tutorial::IndicatorManager::StepCompleted(0);
    Step(0.3);
    // With two cars both remaining steps qualify, and index order alone would pick step 1. The
    // full order here is 0, 2, 1.
    EXPECT_TRUE(IsOpen(2)) << "the queued step goes before step 1, offered since";
    EXPECT_EQ(Analytics().back(), "Tutorial Started : 2");

    Tutorial::IndicatorManager::StepCompleted(2);
    Step(0.3);
    EXPECT_TRUE(manager->formerIndicators.empty());
    EXPECT_TRUE(Info(2).state);
    EXPECT_TRUE(IsOpen(1));
}

TEST_F(IndicatorManagerTest, AStepQueuedTwiceDoesNotReopenOnceDone)
{
    Build({{0}, {1}});
    StepFrames(1);
    engine::Prefs::SetInt("CarCount", 1);
    Sale();
    Sale();   // two lines sold at the same count
    Step(0.3);
    // The queue does not filter duplicates: both entries are step 1.
    ASSERT_EQ(manager->formerIndicators.size(), 2u);
    Tutorial::IndicatorManager::StepCompleted(0);
    Step(0.3);
    ASSERT_TRUE(IsOpen(1));
    // One entry is still queued for a step that is now done. It must be dropped, or the finished
    // step would open again.
    Tutorial::IndicatorManager::StepCompleted(1);
    Step(0.3);
    EXPECT_FALSE(manager->isTutorialActivated);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(manager->formerIndicators.empty());
}

TEST_F(IndicatorManagerTest, NearingTheTargetHidesHintAndArrowForGood)
{
    Build({{0, 0, 3.0f}});
    StepFrames(2);
    ASSERT_TRUE(arrow->activeSelf());
    // Two units away, inside the step's distance of 3.
    player->transform().SetPosition(Info(0).showArea->position() + engine::Vec3(2, 0, 0));
    StepFrames(1);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(Info(0).openCanvas->activeSelf());
    // Walking off again must not bring the arrow back.
    player->transform().SetPosition({0, 0, -50});
    StepFrames(2);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(IsOpen(0)) << "only a completion ends the step";
}

TEST_F(IndicatorManagerTest, AfterARestartDoneStepsStayDone)
{
    // Stored before the build, as a save from an earlier run would be.
    for (int i = 0; i < 3; ++i) engine::Prefs::SetInt("IndicatorInfo" + std::to_string(i), 1);
    Build({{0}, {0}, {0}, {0}});
    StepFrames(1);
    EXPECT_EQ(manager->currentStep, 3);
    EXPECT_TRUE(IsOpen(3));
    // Steps already done are passed over without a start event of their own.
    EXPECT_EQ(Analytics(), std::vector<std::string>{"Tutorial Started : 3"});
}

TEST_F(IndicatorManagerTest, ASaleLooksForANewStepAQuarterSecondLater)
{
    Build({{0}, {1}});
    StepFrames(1);
    Tutorial::IndicatorManager::StepCompleted(0);
    Step(0.3);
    ASSERT_FALSE(manager->isTutorialActivated) << "nothing is offered at zero cars any more";
    // Raises the stored count to 1, which alone opens nothing; the sale below starts the search.
    manager->UpgradeCarCount();
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 1);
    Sale();
    Step(0.2);
    EXPECT_FALSE(manager->isTutorialActivated);
    // 0.3 s after the sale, past the quarter second.
    Step(0.1);
    EXPECT_TRUE(IsOpen(1));
}

TEST_F(IndicatorManagerTest, TamperedStoredValuesKeepTheAuthoredStateAndNameTheKey)
{
    engine::LogCapture log;
    // Text where a number belongs: the manager must fall back to its defaults and log the key.
    engine::Prefs::SetString("IndicatorInfo0", "done");
    engine::Prefs::SetString("CarCount", "many");
    Build({{0}});
    StepFrames(1);
    EXPECT_TRUE(IsOpen(0)) << "step 0 stays not done and zero cars are counted";
    EXPECT_TRUE(log.Contains("IndicatorInfo0"));
    EXPECT_TRUE(log.Contains("CarCount"));

    // The unreadable count was taken as zero, so one more car stores 1.
    manager->UpgradeCarCount();
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 1);
    engine::Prefs::SetInt("CarCount", INT_MAX);
    manager->UpgradeCarCount();
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), INT_MAX) << "a count at the top does not wrap negative";
}

}  // namespace

TEST_F(IndicatorManagerTest, SkippingPutsTheOpenStepAwayAndStoresEveryStepDoneReplayStoresThemUndone)
{
    // The 3 s camera is still running when the skip comes, so its closing cannot be put down to
    // its timer.
    Build({{0, 3.0f}, {0, 0}});
    StepFrames(1);
    ASSERT_TRUE(IsOpen(0));
    manager->SkipTutorial();
    EXPECT_FALSE(manager->isTutorialActivated);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(Info(0).openCanvas->activeSelf());
    EXPECT_FALSE(Info(0).openCamera->activeSelf()) << "the focus camera hands the view back at once";
    // Equal to the number of steps, so none is left to open.
    EXPECT_EQ(manager->currentStep, 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(engine::Prefs::GetInt(Info(i).StoredKey()), 1);
    // A sale normally starts a search for a step, and one second is far longer than its delay.
    Sale();
    Step(1);
    EXPECT_FALSE(manager->isTutorialActivated) << "nothing opens again after a skip";

    manager->ReplayTutorial();
    EXPECT_EQ(manager->currentStep, 0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(engine::Prefs::GetInt(Info(i).StoredKey()), 0);
}
