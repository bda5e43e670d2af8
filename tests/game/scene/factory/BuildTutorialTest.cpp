/*
 * Builds a two-step tutorial around two bare objects and follows its opening: the first step shows
 * its arrow, hint and camera, the first touch hides the hand, and the camera goes off again after
 * a while. The builder also registers the manager in the data container.
 */
#include "game/scene/factory/BuildTutorial.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/core/DataContainer.h"
#include "game/tutorial/IndicatorManager.h"
#include "tests/support/GameFixture.h"

namespace {

class BuildTutorialTest : public testing_support::GameFixture {
protected:
    ~BuildTutorialTest() override { Tutorial::IndicatorManager::Clear(); }
};

TEST_F(BuildTutorialTest, TheFirstStepOpensWithItsHintAndCameraAndTheHandGoesAtTheFirstTouch)
{
    engine::Screen::SetSize(1000, 500);
    Tutorial::IndicatorManager* manager;
    General::DataContainer* data;
    engine::GameObject* hand;
    {
        engine::Scene::BuildScope build(scene());
        data = &scene().CreateObject("DataContainer").AddComponent<General::DataContainer>();
        auto& canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        auto& pile = scene().CreateObject("JunkPile");
        // The pile stands away from the origin, so an arrow left at a default position would fail
        // the check below.
        pile.transform().SetPosition({6, 0, 4});
        auto& grinder = scene().CreateObject("Grinder");
        // The second step leaves out its last two values and gets no camera, which is checked
        // further down.
        manager = &Scenes::BuildTutorial(scene(), canvas, *data,
                                         {{&pile.transform(), 0, "Collect scrap", 2.0f, 3.0f}, {&grinder.transform(), 0, "Grind it"}});
        // The pointer is kept from here on, because the hand is examined again after it has been
        // hidden.
        hand = scene().Find("HandTutorial");
    }
    EXPECT_EQ(data->indicatorManager, manager);
    StepFrames(1);
    const Tutorial::IndicatorInfo& first = manager->indicators[0];
    ASSERT_EQ(manager->currentIndicator, &first);
    EXPECT_TRUE(manager->arrowObj->activeSelf());
    EXPECT_EQ(manager->arrowObj->transform().position(), first.showArea->position());
    ASSERT_NE(first.openCanvas, nullptr);
    EXPECT_TRUE(first.openCanvas->activeSelf());
    ASSERT_NE(first.openCamera, nullptr);
    EXPECT_TRUE(first.openCamera->activeSelf());
    EXPECT_EQ(manager->indicators[1].openCamera, nullptr);

    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeSelf());
    engine::Input::InjectTouchDown(0, {500, 125});
    StepFrames(1);
    EXPECT_FALSE(hand->activeSelf());
    Step(2.0);
    EXPECT_FALSE(first.openCamera->activeSelf());
}

}  // namespace
