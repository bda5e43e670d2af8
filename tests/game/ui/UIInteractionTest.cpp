/*
 * Sends requests for flying icons through a static event and checks when the icons start, where
 * they fly and how they end. The fixture puts the component on a canvas and gives it a table that
 * ties a kind name to a goal element and an end scale; a request names its kind and a count. Steps
 * are spaced by a fixed delay, so tests step time and then compare the component's counters with
 * the number asked for. The move and scale helpers are also called directly, with durations that
 * leave nothing to animate.
 */
#include "game/ui/UIInteraction.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIInteractionEvent.h"
#include "tests/support/SceneFixture.h"

using Ui::UIInteraction;
using Ui::UIInteractionEvent;

namespace {

// A canvas with an experience counter in its top-left corner and the interaction on it.
class UIInteractionTest : public testing_support::SceneFixture {
protected:
    // Two rows share the kind "Exp": the first has no element and scale 2, the second has the
    // counter and scale 0.5. A lookup that stopped at the first row would therefore show up at
    // once. The delay of 0.1 s sets the timing of all steps below.
    UIInteractionTest()
    {
        auto& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        auto& canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        counter = &scene().CreateObject("ExpCounter", &canvas.gameObject()).AddComponent<engine::RectTransform>();
        counter->SetAnchoredPosition({-300, 200});
        interaction = &canvas.gameObject().AddComponent<UIInteraction>();
        interaction->_myCanvas = &canvas.gameObject();
        interaction->_generalDelayBetwenSpawn = 0.1f;
        interaction->_myObjectTypeDataList = {{"Exp", nullptr, engine::Vec3(2), {}}, {"Exp", counter, engine::Vec3(0.5f), {}}};
    }
    // Requests go through static functions and not through an object of the fixture, so the event
    // is cleared before the next test builds its own scene.
    ~UIInteractionTest() override { UIInteractionEvent::Clear(); }
    engine::RectTransform* counter = nullptr;
    UIInteraction* interaction = nullptr;
};

}  // namespace

TEST_F(UIInteractionTest, ARequestPlaysOneStepPerDelayAndEachIconFliesToItsKindsElement)
{
    UIInteractionEvent::UIInteractionPlayAction({"Exp", {0, 0, 5}, engine::Vec3(0), 3});
    Step(0.06);
    EXPECT_EQ(interaction->stepsPlayed, 0) << "the first step comes one delay after the request";
    // 0.32 s after the request the steps due at 0.1, 0.2 and 0.3 s have all run.
    Step(0.26);
    EXPECT_EQ(interaction->stepsPlayed, 3);
    EXPECT_EQ(interaction->iconsShown, 3);
    Step(1.0);
    // The later row of the kind is the one used: its element is the goal, its scale the end.
    auto icons = scene().FindObjectsOfType<engine::RectTransform>(true);
    int landed = 0;
    // The search has to return inactive objects too, because an icon is switched off on arrival;
    // without them nothing would be counted.
    for (engine::RectTransform* icon : icons) {
        if (icon->gameObject().name != "FlyingIcon") continue;
        EXPECT_FALSE(icon->gameObject().activeSelf()) << "an icon is put away once it arrived";
        EXPECT_NEAR(glm::distance(icon->transform().position(), counter->transform().position()), 0, 1e-3f);
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.5f);
        ++landed;
    }
    EXPECT_EQ(landed, 3) << "three icons were in flight at once";
}

TEST_F(UIInteractionTest, AKindWithoutARowWaitsAndShowsNothingAndACountOfZeroStartsNoStep)
{
    UIInteractionEvent::UIInteractionPlayAction({"Gold", engine::Vec3(0), engine::Vec3(0), 2});
    UIInteractionEvent::UIInteractionPlayAction({"Exp", engine::Vec3(0), engine::Vec3(0), 0});
    UIInteractionEvent::UIInteractionPlayAction({"Exp", engine::Vec3(0), engine::Vec3(0), -4});
    Step(1);
    // Both steps belong to the "Gold" request: a kind without a row still uses up its steps, while
    // counts of 0 and -4 add none.
    EXPECT_EQ(interaction->stepsPlayed, 2);
    EXPECT_EQ(interaction->iconsShown, 0);
    EXPECT_EQ(interaction->ReturnMyData("Gold"), nullptr);
    EXPECT_EQ(interaction->ReturnMyData("Exp")->rectTransform, counter);
}

TEST_F(UIInteractionTest, AnAnimationOfNoTimeEndsInItsFirstFrameAtItsEnd)
{
    auto& element = scene().CreateObject("Element").AddComponent<engine::RectTransform>();
    // Dividing by a duration of zero would give a position that is not finite, and a negative one
    // might never reach its end. Both must finish within one frame.
    for (float seconds : {0.0f, -1.0f}) {
        UIInteraction::MoveObjectInUI(element, {0, 0, 0}, {10, 20, 0}, seconds, engine::Ease::Linear);
        // OutBack overshoots its goal on the way, so a scale of exactly 3 shows that the end value
        // was set and not a point along the curve.
        UIInteraction::ScaleToUIObject(element, engine::Vec3(1), engine::Vec3(3), seconds, engine::Ease::OutBack);
        StepFrames(1);
        const engine::Vec3 p = element.transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_FLOAT_EQ(p.y, 20);
        EXPECT_FLOAT_EQ(element.transform().localScale().x, 3);
    }
}

TEST_F(UIInteractionTest, TheKeyPAsksForOneToNineExpIcons)
{
    // The key is down for a single frame, so it counts as one press.
    engine::Input::InjectKey(engine::Key::P, true);
    StepFrames(1);
    engine::Input::InjectKey(engine::Key::P, false);
    // Nine steps at 0.1 s take 0.9 s, so even the largest request has played out. The count
    // varies, which is why only its range is checked.
    Step(1.5);
    EXPECT_GE(interaction->stepsPlayed, 1);
    EXPECT_LE(interaction->stepsPlayed, 9);
    EXPECT_EQ(interaction->iconsShown, interaction->stepsPlayed);
}
