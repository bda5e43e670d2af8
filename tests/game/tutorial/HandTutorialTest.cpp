/*
 * Checks that the tutorial hand keeps moving sideways while the player is idle and switches itself
 * off at the first real input. One test runs the same round for touch, mouse, keyboard and
 * gamepad, with a new hand each time.
 */
#include "game/tutorial/HandTutorial.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace {

class HandTutorialTest : public testing_support::SceneFixture {
protected:
    // Makes a new hand on each call, because the one from the round before has switched itself
    // off.
    engine::RectTransform& Hand()
    {
        engine::Scene::BuildScope build(scene());
        auto& rect = scene().CreateObject("Hand").AddComponent<engine::RectTransform>();
        rect.gameObject().AddComponent<Tutorial::HandTutorial>();
        return rect;
    }
};

TEST_F(HandTutorialTest, ItSwaysUntilThePlayerFirstTouchesOrWalks)
{
    const struct {
        const char* how;
        std::function<void()> act;
    } firsts[] = {
        {"a touch", [] { engine::Input::InjectTouchDown(0, {100, 100}); }},
        {"a click", [] { engine::Input::InjectMouseButton(0, true); }},
        {"a step with the keys", [] { engine::Input::InjectKey(engine::Key::W, true); }},
        {"a push of the gamepad's stick", [] { engine::Input::InjectGamepadLeftStick({0.8f, 0}); }},
    };
    for (const auto& first : firsts) {
        SCOPED_TRACE(first.how);
        engine::RectTransform& hand = Hand();
        engine::Input::InjectMousePosition({100, 100});   // moving the pointer is not a touch
        StepFrames(1);
        // The sway is read as a change in x between the first frame and fifteen frames later.
        const float x = hand.anchoredPosition().x;
        StepFrames(15);
        EXPECT_TRUE(hand.gameObject().activeSelf());
        EXPECT_NE(hand.anchoredPosition().x, x) << "the hand stands still";
        first.act();
        StepFrames(1);
        EXPECT_FALSE(hand.gameObject().activeSelf());
        // Everything is released, whichever input was used, because one still held would hide the
        // next round's hand at once.
        engine::Input::InjectTouchUp(0, {100, 100});
        engine::Input::InjectMouseButton(0, false);
        engine::Input::InjectKey(engine::Key::W, false);
        engine::Input::InjectGamepadLeftStick({0, 0});
        StepFrames(1);
    }
}

}  // namespace
