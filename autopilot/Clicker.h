#pragma once

namespace engine {
class Button;
}

namespace autopilot {

// Taps interface buttons with the mouse, as a player clicks: down on the button's
// middle in one frame, up in the next, and the next click no sooner than the frame after.
class Clicker {
public:
    // Starts a click; false while the last one is still going or has just let go.
    bool Click(engine::Button& button);
    // Once a frame: lets go of a button pressed the frame before.
    void Step();
    bool busy() const { return pressed_; }

private:
    bool pressed_ = false;
    int pressedFrame_ = 0;
    int releasedFrame_ = -1;
};

}  // namespace autopilot
