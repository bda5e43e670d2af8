#include "game/tutorial/HandTutorial.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class HandTutorialTest : public testing_support::SceneFixture {};

TEST_F(HandTutorialTest, TheFirstTouchHidesTheHand)
{
    engine::GameObject* hand;
    {
        engine::Scene::BuildScope build(scene());
        hand = &scene().CreateObject("Hand");
        hand->AddComponent<Tutorial::HandTutorial>();
    }
    engine::Input::InjectMousePosition({100, 100});   // moving the pointer is not a touch
    StepFrames(3);
    EXPECT_TRUE(hand->activeSelf());
    engine::Input::InjectTouchDown(0, {100, 100});
    StepFrames(1);
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
