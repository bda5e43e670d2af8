/*
 * Checks that switching an object on completes its linked tutorial step, but only while that step
 * is the current one. The panel is switched on twice: once during step 0, when nothing may happen,
 * and once during step 1.
 */
#include "game/tutorial/OnEnableIndicatorCompleter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEvents.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/tutorial/IndicatorManager.h"
#include "tests/support/GameFixture.h"

namespace {

class OnEnableIndicatorCompleterTest : public testing_support::GameFixture {
protected:
    ~OnEnableIndicatorCompleterTest() override
    {
        Tutorial::IndicatorManager::Clear();
    }
};

TEST_F(OnEnableIndicatorCompleterTest, SwitchingItsObjectOnCompletesTheCurrentStep)
{
    Tutorial::IndicatorManager* manager;
    Tutorial::IndicatorCompleter* completer;
    engine::GameObject* panel;
    {
        engine::Scene::BuildScope build(scene());
        manager = &scene().CreateObject("Tutorial").AddComponent<Tutorial::IndicatorManager>();
        // Two bare steps without target, panel or camera. The completer belongs to the second, so
        // there is a time when it is too early.
        manager->indicators.resize(2);
        manager->indicators[1].id = 1;
        completer = &scene().CreateObject("Completer").AddComponent<Tutorial::IndicatorCompleter>();
        completer->stepID = 1;
        panel = &scene().CreateObject("UpgradePanel");
        panel->AddComponent<Tutorial::OnEnableIndicatorCompleter>().indicatorCompleter = completer;
        panel->SetActive(false);
    }
    StepFrames(1);
    panel->SetActive(true);   // step 0 is current: too early
    EXPECT_FALSE(completer->isDone);

    // Switched off first, so that the next switch-on is a real change.
    panel->SetActive(false);
    Tutorial::IndicatorManager::StepCompleted(0);
    // Outlasts the quarter-second pause, so step 1 is open by now.
    Step(0.3);
    panel->SetActive(true);
    EXPECT_TRUE(completer->isDone);
    Step(0.3);
    // Past the last step: the completion reached the manager.
    EXPECT_EQ(manager->currentStep, 2);
}

}  // namespace
