#pragma once
#include <bitset>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/systems/System.h"

namespace engine {

// The keys the game and its tools read.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Enter, LeftShift, LeftControl,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One thing injected into the input, as it waits for the next snapshot.
struct InputEvent {
    enum class Kind : unsigned char { Key, MouseButton, MousePosition, MouseMotion, TouchDown, TouchMove, TouchUp };
    Kind kind = Kind::Key;
    int code = 0;   // key, button or finger
    bool down = false;
    Vec2 value{0};

    bool operator==(const InputEvent&) const = default;
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};   // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Keyboard, mouse, touch and gamepad as one snapshot per frame. The window layer, the
// autopilot and tests inject what happened; the snapshot is taken at the very start of
// the next frame, so every component sees the same input all frame long.
//
// A press and a release of the same key, button or finger that arrive before one
// snapshot are spread over two frames (down, then up), so a quick tap is never lost.
// Positions are screen pixels, origin bottom-left, y up (the window layer flips its y).
// The window layer injects real touches only, not the mouse events it makes up for them.
//
// Each application has its own input (an engine system); with none, every query reads
// as nothing pressed.
class Input : public System {
public:
    Order order() const override { return Order::Input; }
    static constexpr int kMouseButtons = 3;   // 0 left, 1 right, 2 middle

    // Held now; went down this frame; went up this frame.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    // "Horizontal" and "Vertical": arrows or WASD (−1, 0 or 1) plus the gamepad's left
    // stick, clamped to −1..1. "Mouse X" and "Mouse Y": the mouse's movement this frame
    // in pixels × 0.1. Any other name reads 0 and logs an error once.
    static float GetAxis(const std::string& name);

    // Fingers on the screen in the order they touched; a lifted finger is listed once
    // more with the phase Ended.
    static const std::vector<Touch>& touches();
    static int touchCount() { return int(touches().size()); }

    // The primary pointer: the left mouse button or the fingers (the first one's place).
    static bool GetPointer();
    static bool GetPointerDown();
    static bool GetPointerUp();
    static Vec2 pointerPosition();

    static Vec2 gamepadLeftStick();

    // Asked by a first-person game: the window hides the pointer and keeps it in place,
    // reporting only its motion. Off by default.
    static void LockCursor(bool on) { cursorLocked_ = on; }
    static bool cursorLocked() { return cursorLocked_; }

    // Injection: takes effect at the next frame's snapshot.
    static void InjectKey(Key key, bool down);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vec2 position);   // also counts as mouse movement
    static void InjectMouseMotion(Vec2 delta);        // movement alone (a locked cursor)
    static void InjectTouchDown(int fingerId, Vec2 position);
    static void InjectTouchMove(int fingerId, Vec2 position);
    static void InjectTouchUp(int fingerId, Vec2 position);
    static void InjectGamepadLeftStick(Vec2 stick);   // −1..1 each, y up

    // A recording: told at each snapshot what was injected since the last one (in order)
    // and where the gamepad's stick stands, before any of it is applied.
    using Tap = std::function<void(const std::vector<InputEvent>& injected, Vec2 stick)>;
    void SetTap(Tap tap) { tap_ = std::move(tap); }
    // A replay: while sealed, injections from the window or the autopilot are dropped and
    // only Feed reaches the next snapshot, so the game sees the recorded input alone.
    void Seal(bool on) { sealed_ = on; }
    void Feed(const std::vector<InputEvent>& injected, Vec2 stick);

    void BeginFrame() override;

private:
    using EventKind = InputEvent::Kind;
    using Event = InputEvent;

    static Input* Current();
    static Input& Injected();
    bool Changes(const Event& e);
    void Apply(const Event& e);
    Touch* FindTouch(int fingerId);

    void Push(const Event& e);

    std::vector<Event> pending_;
    size_t carried_ = 0;   // the front of pending_ that waited from the last snapshot
    Tap tap_;
    bool sealed_ = false;
    std::bitset<size_t(Key::Count)> keys_, keysDown_, keysUp_;
    std::bitset<kMouseButtons> mouse_, mouseDown_, mouseUp_;
    Vec2 mousePosition_{0};
    Vec2 mouseMotion_{0};
    Vec2 stick_{0};
    Vec2 pendingStick_{0};
    std::vector<Touch> touches_;
    bool pointer_ = false, pointerDown_ = false, pointerUp_ = false;
    Vec2 pointerPosition_{0};
    std::set<std::string> unknownAxes_;
    static inline bool cursorLocked_ = false;
};

}  // namespace engine
