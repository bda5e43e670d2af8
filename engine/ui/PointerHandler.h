#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;   // UiSystem::kMousePointer, or the finger's id
    Vec2 position{0};    // screen pixels
    Vec2 pressPosition{0};
};

// An interface component that takes the pointer: the topmost raycast target under a
// pointer going down hands it to the nearest live handler on its object or above it,
// which then hears that pointer until it goes up. Making one makes sure the
// application routes pointers (UiSystem).
class PointerHandler : public Component {
public:
    ~PointerHandler() override;

    // The pointer went down over it.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    // Each frame while that pointer stays down, wherever it is.
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    // That pointer went up, wherever it is.
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}

protected:
    PointerHandler();
};

}  // namespace engine
