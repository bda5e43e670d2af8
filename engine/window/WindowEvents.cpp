/*
 * Drains SDL's event queue on each Poll and splits what it finds two ways: game input goes
 * straight into the static Input calls, while requests to the loop gather in the WindowActions
 * that Poll returns. Handle asks the interceptor first, and its answer, or holdGameInput,
 * withholds new key, mouse and touch presses and pointer moves from Input but leaves the loop's
 * actions alone. The open gamepads share one pair of stick values, which Stick sends on after a
 * left-stick event or when no pad is left.
 */
#include "engine/window/WindowEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/window/Window.h"

namespace engine {

namespace {
// Fraction of full travel: raw 4915 reads as 0 and 4916 as about 0.15, since values past the edge
// are not rescaled.
constexpr float kStickDeadZone = 0.15f;

// Returns false for a key outside the mapping and leaves `key` unset, so read it only after true.
// The letter and digit arithmetic needs Key to list A to Z and Digit1 to Digit9 in unbroken order,
// as SDL does: D is three past A in both.
bool ToKey(SDL_Scancode code, Key& key)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        key = Key(int(Key::A) + (code - SDL_SCANCODE_A));
        return true;
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        key = Key(int(Key::Digit1) + (code - SDL_SCANCODE_1));
        return true;
    }
    switch (code) {
    case SDL_SCANCODE_0: key = Key::Digit0; return true;
    case SDL_SCANCODE_UP: key = Key::UpArrow; return true;
    case SDL_SCANCODE_DOWN: key = Key::DownArrow; return true;
    case SDL_SCANCODE_LEFT: key = Key::LeftArrow; return true;
    case SDL_SCANCODE_RIGHT: key = Key::RightArrow; return true;
    case SDL_SCANCODE_SPACE: key = Key::Space; return true;
    case SDL_SCANCODE_ESCAPE: key = Key::Escape; return true;
    case SDL_SCANCODE_RETURN: key = Key::Enter; return true;
    case SDL_SCANCODE_LSHIFT: key = Key::LeftShift; return true;
    case SDL_SCANCODE_LCTRL: key = Key::LeftControl; return true;
    default: return false;
    }
}

float StickAxis(Sint16 raw)
{
    // The negative side reaches -32768, which would divide to just under -1 without the clamp.
    float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}
}  // namespace

WindowEvents::WindowEvents(Window& window) : window_(&window)
{
    // Pads plugged in before start arrive as device-added events like any other.
    SDL_GameControllerEventState(SDL_ENABLE);
}

WindowEvents::~WindowEvents()
{
    for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
}

// Flags raised by several events in one call add up, but focusStep keeps only the last step: two
// Tabs in one call move the focus once.
WindowActions WindowEvents::Poll()
{
    WindowActions actions;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, actions);
    return actions;
}

// SDL counts a stick pulled down as positive; the sign is turned so that up is positive.
void WindowEvents::Stick() { Input::InjectGamepadLeftStick({stickX_, -stickY_}); }

void WindowEvents::Handle(const SDL_Event& e, WindowActions& actions)
{
    // A taken event still reaches the loop's own actions (quit, pause, focus), never the game.
    const bool taken = (interceptor && interceptor(e)) || holdGameInput;
    const float ratio = window_->pixelRatio();
    const float height = float(window_->drawableHeight());
    // With ratio 2 and a drawable 1440 high, point (100, 50) becomes pixel (200, 1340).
    auto toPixels = [&](int x, int y) { return Vec2(float(x) * ratio, height - float(y) * ratio); };

    switch (e.type) {
    case SDL_QUIT: actions.quit = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) actions.focusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) actions.resized = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode code = e.key.keysym.scancode;
        // Auto-repeat is ignored here so that a held F11 or Esc toggles once; repeats can still go
        // on to InjectKey below.
        if (down && !e.key.repeat) {
            if (code == SDL_SCANCODE_ESCAPE) actions.togglePause = true;
            if (code == SDL_SCANCODE_F1) actions.toggleOverlay = true;
            if (code == SDL_SCANCODE_F2) actions.toggleOverview = true;
            if (code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                actions.toggleFullscreen = true;
            if (code == SDL_SCANCODE_TAB) actions.focusStep = (e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1;
            if ((code == SDL_SCANCODE_RETURN && !(e.key.keysym.mod & KMOD_ALT)) || code == SDL_SCANCODE_KP_ENTER)
                actions.activate = true;
        }
        if (taken && down) break;   // a release always reaches the game, so no key sticks
        Key key;
        if (ToKey(code, key)) Input::InjectKey(key, down);
        break;
    }
    case SDL_MOUSEMOTION:
        if (taken) break;
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;   // made up from a touch, which arrives as itself
        Input::InjectMousePosition(toPixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // A release always reaches the game, so a drag begun in play never sticks.
        if (taken && e.type == SDL_MOUSEBUTTONDOWN) break;
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) break;
        // Position goes first, so the button change is seen where it happened even if no motion
        // event came before.
        Input::InjectMousePosition(toPixels(e.button.x, e.button.y));
        Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first contact is withheld; moves and the lift go on, so a touch begun in play
        // can finish.
        if (taken && e.type == SDL_FINGERDOWN) break;
        // Touch coordinates are fractions of the window, top-left origin.
        Vec2 at(e.tfinger.x * float(window_->drawableWidth()), height * (1.0f - e.tfinger.y));
        // SDL's finger ids are 64-bit; the low 31 bits give a non-negative int that stays the same
        // from a finger's down to its up.
        int id = int(e.tfinger.fingerId & 0x7fffffff);
        if (e.type == SDL_FINGERDOWN) Input::InjectTouchDown(id, at);
        else if (e.type == SDL_FINGERMOTION) Input::InjectTouchMove(id, at);
        else Input::InjectTouchUp(id, at);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the removal event it is an instance id, hence the
        // lookup there.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            gamepads_.push_back(pad);
            Log::Info(std::string("input: gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
        auto it = std::find(gamepads_.begin(), gamepads_.end(), gone);
        if (it != gamepads_.end()) {
            SDL_GameControllerClose(*it);
            gamepads_.erase(it);
            Log::Info("input: gamepad disconnected");
        }
        if (gamepads_.empty()) {
            stickX_ = stickY_ = 0;   // a pulled-out pad must not keep the figure walking
            Stick();
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        // An axis event carries one axis; the other keeps its last value and both are sent.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = StickAxis(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = StickAxis(e.caxis.value);
        else break;
        Stick();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_START: actions.togglePause = true; break;
        case SDL_CONTROLLER_BUTTON_BACK: actions.toggleOverlay = true; break;
        case SDL_CONTROLLER_BUTTON_A: actions.activate = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: actions.focusStep = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: actions.focusStep = -1; break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace engine
