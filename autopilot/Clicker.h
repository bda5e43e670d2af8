#pragma once

namespace engine {
class Button;
}

namespace autopilot {

// Taps interface buttons with the mouse, as a player clicks: down on the button's
// middle in one frame, up in the next.
class Clicker {
public:
    // Starts a click; false while the last one is still going.
    bool Click(engine::Button& button);
    // Once a frame: lets go of a button pressed the frame before.
    void Step();
    bool busy() const { return pressed_; }

private:
    bool pressed_ = false;
    int pressedFrame_ = 0;
};

}  // namespace autopilot
