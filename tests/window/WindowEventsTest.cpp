/*
 * Feeds hand-made SDL events to WindowEvents and checks both places they end up: the game's own
 * input, and the WindowActions object passed along with each event. The fixture builds the key and
 * mouse events, so a window must open but no keyboard, mouse or pad is needed. Actions are filled
 * by Handle itself, while Input and the joystick are read only after StepFrames has run a frame.
 * An event handled without a frame after it would not be tested there.
 */
#include "engine/window/WindowEvents.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "tests/window/WindowTestSupport.h"

using namespace engine;

namespace {

class WindowEventsTest : public testing_support::SceneFixture {
protected:
    // Takes the key's place and its printed symbol separately, so a test can make the two
    // disagree.
    SDL_Event Key(SDL_Scancode code, SDL_Keycode symbol, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = symbol;
        return e;
    }
    SDL_Event Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position goes into the member that belongs to the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(WindowEventsTest, KeysGoByWhereTheyAreNotWhatTheyPrint)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    WindowEvents events(*window);
    WindowActions actions;
    // On a French layout the key under the left ring finger prints 'z' but sits where W does.
    events.Handle(Key(SDL_SCANCODE_W, SDLK_z, true), actions);
    events.Handle(Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, true), actions);
    StepFrames(1);
    // Inside the fixture a bare Key means the helper method, hence the engine:: prefix.
    EXPECT_TRUE(Input::GetKey(engine::Key::W));
    EXPECT_FALSE(Input::GetKey(engine::Key::Z));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    events.Handle(Key(SDL_SCANCODE_W, SDLK_z, false), actions);
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(engine::Key::W));

    struct Case {
        SDL_Scancode code;
        // A pointer to member lets each row name the flag its key must set.
        bool WindowActions::*action;
    };
    for (Case c : {Case{SDL_SCANCODE_ESCAPE, &WindowActions::togglePause}, Case{SDL_SCANCODE_F1, &WindowActions::toggleOverlay},
                   Case{SDL_SCANCODE_F11, &WindowActions::toggleFullscreen}, Case{SDL_SCANCODE_RETURN, &WindowActions::activate}}) {
        // A fresh object for each key, so a flag set by an earlier one cannot pass for this one's.
        // The symbol is 0: the scancode alone must be enough.
        WindowActions a;
        events.Handle(Key(c.code, 0, true), a);
        EXPECT_TRUE(a.*c.action) << SDL_GetScancodeName(c.code);
    }
    WindowActions tab;
    events.Handle(Key(SDL_SCANCODE_TAB, SDLK_TAB, true), tab);
    EXPECT_EQ(tab.focusStep, 1);
}

TEST_F(WindowEventsTest, AMouseDragWorksTheJoystickWithTheWindowsYTurnedUp)
{
    auto window = testing_support::OpenTestWindow(400, 300);
    ASSERT_TRUE(window);
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    auto& canvas = scene().CreateObject("Canvas").AddComponent<Canvas>();
    auto& area = scene().CreateObject("Stick", &canvas.gameObject()).AddComponent<RectTransform>();
    // Anchors in opposite corners with no extra size stretch the area over its whole parent, so
    // the press in the middle lands on it.
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    auto& stick = area.gameObject().AddComponent<FloatingJoystick>();
    auto& ring = scene().CreateObject("Ring", &area.gameObject()).AddComponent<RectTransform>();
    ring.sizeDelta = {100, 100};
    // Otherwise the ring, a child of the area, could take the press itself.
    ring.gameObject().AddComponent<Image>().raycastTarget = false;
    stick.background = &ring;
    StepFrames(1);

    WindowEvents events(*window);
    WindowActions actions;
    const float ratio = window->pixelRatio();
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 200, 150), actions);
    StepFrames(1);
    ASSERT_TRUE(stick.isDragging());
    // 40 points up the window (y down in SDL): the stick reads up, 0.8 of a 50 px radius.
    events.Handle(Mouse(SDL_MOUSEMOTION, 200, 110), actions);
    StepFrames(1);
    // The mouse moves in window points but the radius is in pixels, so the pixel ratio scales the
    // result: at 1 it is 40 / 50 = 0.8, at 1.25 it would be 50 / 50 = 1.
    EXPECT_NEAR(stick.Vertical(), 0.8f * ratio, 0.05f);
    EXPECT_NEAR(stick.Horizontal(), 0.0f, 0.05f);
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 200, 110), actions);
    StepFrames(1);
    EXPECT_FALSE(stick.isDragging());
    EXPECT_EQ(stick.Vertical(), 0.0f);
}

TEST_F(WindowEventsTest, AGamepadStickWalksAndAPulledOutPadStops)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    WindowEvents events(*window);
    WindowActions actions;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32767;   // pushed away from the player: up
    events.Handle(axis, actions);
    StepFrames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-3f);
    // About 6% of the full 32767, and the axis must read exactly 0, not a small remainder.
    axis.caxis.value = 2000;     // inside the dead zone: at rest
    events.Handle(axis, actions);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    // Pushed fully the other way with no frame before the removal, so without the reset the axis
    // would not read 0.
    axis.caxis.value = 32767;
    events.Handle(axis, actions);
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // A made-up id, unlike the axis events' 0, as no pad is opened here.
    gone.cdevice.which = 12345;
    events.Handle(gone, actions);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace

namespace {

TEST_F(WindowEventsTest, HeldInputKeepsPressesFromTheGameButLetsReleasesThrough)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    WindowEvents events(*window);
    WindowActions actions;
    events.Handle(Key(SDL_SCANCODE_W, SDLK_w, true), actions);
    StepFrames(1);
    // W must be down first, or finding it up at the end would prove nothing.
    ASSERT_TRUE(Input::GetKey(engine::Key::W));
    events.holdGameInput = true;   // paused
    events.Handle(Key(SDL_SCANCODE_A, SDLK_a, true), actions);
    events.Handle(Key(SDL_SCANCODE_W, SDLK_w, false), actions);
    // Kept apart from the earlier actions, so the flag can only come from Escape.
    WindowActions pause;
    events.Handle(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true), pause);
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(engine::Key::A)) << "no press while held";
    EXPECT_FALSE(Input::GetKey(engine::Key::W)) << "the release came through: W does not stick";
    EXPECT_TRUE(pause.togglePause) << "the loop still hears its own keys";
}

}  // namespace
