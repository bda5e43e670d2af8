#pragma once
#include <functional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Window;

// What the window's events asked of the game loop itself, beyond plain input.
struct WindowActions {
    bool quit = false;
    bool togglePause = false;      // Esc, or a gamepad's Start
    bool toggleOverlay = false;    // F1
    bool toggleOverview = false;   // F2: the whole factory from above
    bool toggleFullscreen = false; // F11, or Alt+Enter
    bool focusLost = false;
    int focusStep = 0;             // Tab / Shift+Tab, or the gamepad's d-pad: move the button focus
    bool activate = false;         // Enter, Space on a focused button, or the gamepad's A
    bool resized = false;
};

// Turns the window's SDL events into the engine's Input (keys by scancode, so WASD
// sits under the same fingers on any layout; the mouse with y flipped to the game's
// bottom-left origin and scaled to drawable pixels; real touches; the gamepad's left
// stick) and into the loop's own actions. Gamepads are opened as they are plugged in
// and closed when pulled out.
class WindowEvents {
public:
    explicit WindowEvents(Window& window);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Sees each event first; returning true keeps the mouse or keyboard part of it
    // from the game (the pause panel has the pointer).
    std::function<bool(const SDL_Event&)> interceptor;
    // While set (the game is paused) no press reaches the game; releases still do.
    bool holdGameInput = false;

    WindowActions Poll();
    // Handles one event as Poll would (tests push their own).
    void Handle(const SDL_Event& e, WindowActions& actions);

    int gamepadCount() const { return int(gamepads_.size()); }

private:
    void Stick();

    Window* window_;
    std::vector<_SDL_GameController*> gamepads_;
    float stickX_ = 0, stickY_ = 0;
};

}  // namespace engine
