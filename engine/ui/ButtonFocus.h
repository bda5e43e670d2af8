#pragma once
#include <vector>

#include "engine/systems/System.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;

// Keyboard and gamepad reach for the interface: a focus that steps through the
// buttons a player can press now (live, interactable and on the screen), in reading
// order, top to bottom then left to right, and presses the focused one as a pointer
// would, so a button does exactly what a click does. The focus forgets a button that
// goes away and is hidden again by the next pointer press.
class ButtonFocus : public System {
public:
    Order order() const override { return Order::Focus; }
    static constexpr int kFocusPointer = -100;

    // Moves by `step` buttons (wrapping); from no focus, +1 takes the first.
    void Step(int step);
    // Presses and releases the focused button at its centre; false with none.
    bool Activate();
    void Clear() { focused_ = nullptr; }

    Button* focused();
    // Its screen rectangle, for the ring the window draws round it.
    Rect focusedRect();
    std::vector<Button*> Candidates() const;

    void BeginFrame() override;

private:
    Button* focused_ = nullptr;
};

}  // namespace engine
