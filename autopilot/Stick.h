#pragma once
#include "engine/math/Math.h"

namespace autopilot {

// A finger on the floating joystick: it touches down inside the stick's area and drags
// toward the way to go, a full deflection away, as a player's thumb does: the way the
// floor's direction looks on the screen, since the game reads the stick as the screen shows it.
class Stick {
public:
    static constexpr int kFinger = 41;   // a finger id no real touch uses first

    // Walks toward `direction` on the floor (x, z); a zero direction lifts the finger.
    void Steer(engine::Vec2 direction);
    void Release();
    bool touching() const { return down_; }
    // The stick takes a thumb now (the game switches it off while the camera shows something).
    static bool Usable();

private:
    bool FindArea();

    bool down_ = false;
    int downFrame_ = 0;        // the frame the finger went down
    int upFrame_ = -100;       // and the frame it was lifted
    engine::Vec2 origin_{0};
    float reach_ = 200;   // pixels of drag for full deflection
};

}  // namespace autopilot
