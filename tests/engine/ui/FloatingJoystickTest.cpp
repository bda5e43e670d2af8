/*
 * Feeds a floating joystick with touches, keys and gamepad values and checks the direction it
 * reports, along with the ring and the knob it shows. The fixture builds area, ring and knob as
 * nested rectangles and hands the last two to the stick. Press, DragTo and Lift all act on finger
 * 0 and step a frame each, so a test calls them in that order. Directions are drag distances
 * divided by the 100 px ring radius.
 */
#include "engine/ui/FloatingJoystick.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiScene.h"

using engine::FloatingJoystick;
using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

// A full-screen stick area with a 200×200 ring (radius 100 px) and its knob.
class Joystick : public ui_test::UiScene {
protected:
    Joystick()
    {
        engine::Scene::BuildScope build(scene());   // authored fields first, as a loaded scene
        auto& area = MakeRect("Joystick", {0, 0}, {0, 0}, nullptr, Vec2(0));
        // With anchors at 0 and 1, a size of {0, 0} means exactly the parent's size, here the
        // 1000×500 screen.
        area.anchorMax = Vec2(1);
        auto& ring = MakeRect("Background", {0, 0}, {200, 200}, &area);
        ring.gameObject().AddComponent<engine::Image>();
        auto& knob = MakeRect("Handle", {0, 0}, {80, 80}, &ring);
        stick = &area.gameObject().AddComponent<FloatingJoystick>();
        stick->background = &ring;
        stick->handle = &knob;
    }

    void Press(Vec2 at)
    {
        Input::InjectTouchDown(0, at);
        StepFrames(1);
    }
    void DragTo(Vec2 at)
    {
        Input::InjectTouchMove(0, at);
        StepFrames(1);
    }
    // The finger goes up at the screen corner, not where the drag ended, so a direction worked out
    // from the release point would show as a non-zero reading.
    void Lift()
    {
        Input::InjectTouchUp(0, {0, 0});
        StepFrames(1);
    }
    void ExpectDirection(Vec2 expected, const char* what = "")
    {
        EXPECT_NEAR(stick->Horizontal(), expected.x, 1e-4f) << what;
        EXPECT_NEAR(stick->Vertical(), expected.y, 1e-4f) << what;
    }
    bool ringShown() const { return stick->background->gameObject().activeSelf(); }

    FloatingJoystick* stick;
};

TEST_F(Joystick, ADragReadsDistanceOverTheRingRadiusClampedToTheUnitCircle)
{
    EXPECT_FALSE(ringShown());
    Press({300, 200});
    EXPECT_TRUE(ringShown());
    engine::Rect ring = stick->background->ScreenRect();
    EXPECT_EQ(ring.center(), Vec2(300, 200)) << "the ring appears where the finger went down";
    ExpectDirection({0, 0});

    struct Case {
        Vec2 offset, direction;
    };
    // {300, 400} is 500 px long, five times the radius, and is cut to length 1 with its direction
    // kept: {0.6, 0.8}. {-30, 40} is 50 px long and stays as it is, divided by 100.
    for (Case c : {Case{{50, 0}, {0.5f, 0}}, Case{{0, -100}, {0, -1}}, Case{{300, 400}, {0.6f, 0.8f}},
                   Case{{-30, 40}, {-0.3f, 0.4f}}}) {
        DragTo(Vec2(300, 200) + c.offset);
        ExpectDirection(c.direction);
        EXPECT_NEAR(glm::length(c.direction * 100.0f - stick->handle->anchoredPosition()), 0, 1e-3f)
            << "the knob sits at the clamped drag";
    }
    EXPECT_EQ(stick->background->ScreenRect().center(), Vec2(300, 200)) << "the ring stays while dragging";

    Lift();
    ExpectDirection({0, 0}, "released");
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(stick->handle->anchoredPosition(), Vec2(0, 0));
}

TEST_F(Joystick, TheDeadZoneReadsShortDragsAndARestingStickAsZero)
{
    stick->deadZone = 0.2f;
    Press({500, 250});
    // A drag of (10, 10) is about 14 px long, or 0.14 of the radius, which is under 0.2. The 60 px
    // drag after it reads 0.6: past the dead zone the value is not rescaled.
    DragTo({510, 260});
    ExpectDirection({0, 0}, "inside the dead zone");
    DragTo({560, 250});
    ExpectDirection({0.6f, 0});
    Lift();
    Input::InjectGamepadLeftStick({0.1f, -0.1f});
    StepFrames(1);
    ExpectDirection({0, 0}, "a resting stick that drifts");
}

TEST_F(Joystick, KeysAndTheGamepadFeedItWhenNoDragIsActive)
{
    Input::InjectKey(Key::D, true);
    StepFrames(1);
    ExpectDirection({1, 0});
    Input::InjectKey(Key::W, true);
    StepFrames(1);
    ExpectDirection({std::sqrt(0.5f), std::sqrt(0.5f)}, "diagonal keys stay on the unit circle");
    // D and W are still held here, so the reading of {0, -0.5} shows that the drag replaces the
    // keys and is not added to them.
    Press({500, 250});
    DragTo({500, 200});
    ExpectDirection({0, -0.5f}, "a drag overrides the keys");
    Lift();
    Input::InjectKey(Key::D, false);
    Input::InjectKey(Key::W, false);
    Input::InjectGamepadLeftStick({-0.5f, 0.25f});
    StepFrames(1);
    ExpectDirection({-0.5f, 0.25f});
}

TEST_F(Joystick, SwitchedOffItReadsZeroAndDropsItsDrag)
{
    Press({500, 250});
    DragTo({600, 250});
    stick->SetEnabled(false);
    // No frame is stepped after switching off: the reading and the ring must change at once.
    ExpectDirection({0, 0}, "component off");
    EXPECT_FALSE(ringShown());
    stick->SetEnabled(true);
    // The same finger is still down and moves again, but the stick needs a new press to start a
    // drag.
    DragTo({600, 300});
    ExpectDirection({0, 0}, "the drag that was cut off does not come back");
    Lift();

    Input::InjectKey(Key::A, true);
    StepFrames(1);
    stick->gameObject().SetActive(false);
    ExpectDirection({0, 0}, "object off");
    stick->gameObject().SetActive(true);
    // A was held all along, so the reading returns as soon as the object is on, without a new key
    // press or a frame.
    ExpectDirection({-1, 0});
}

TEST_F(Joystick, AButtonOverTheStickAreaTakesTheTouch)
{
    // Made after the stick area, so it lies on top, covering x 450..550 and y 200..300. The finger
    // stays inside throughout and therefore ends in a click.
    auto& pause = MakeRect("Pause", {0, 0}, {100, 100});
    pause.gameObject().AddComponent<engine::Image>();
    int clicks = 0;
    pause.gameObject().AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    Press({500, 250});
    DragTo({540, 250});
    EXPECT_FALSE(stick->isDragging());
    ExpectDirection({0, 0});
    Input::InjectTouchUp(0, {520, 250});
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

TEST_F(Joystick, AnImageStandingInTheWorldDoesNotTakeTheTouchFromTheStick)
{
    engine::Canvas* world;
    {
        engine::Scene::BuildScope build(scene());
        world = &scene().CreateObject("PaySpotCaption").AddComponent<engine::Canvas>();
        world->renderMode = engine::Canvas::RenderMode::WorldSpace;
        world->sizeDelta = {2, 2};
        // At 100 pixels a unit the 2×2 canvas covers 400..600 by 150..350, right over the point
        // that is pressed. The 40 px drag must still read 0.4.
        world->worldToScreen = [](const engine::Vec3& p) { return Vec2(500, 250) + Vec2(p) * 100.0f; };
        world->gameObject().AddComponent<engine::Image>();   // a fill, a raycast target by default
    }
    Press({500, 250});
    DragTo({540, 250});
    EXPECT_TRUE(stick->isDragging());
    ExpectDirection({0.4f, 0});
    Lift();
}
