#pragma once
#include <vector>

#include "engine/systems/System.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class GameObject;

// Routes the frame's pointers (the left mouse button and every finger) to interface
// handlers, right after input is sampled at the start of the frame. A pointer going
// down goes to the topmost raycast target under it: the canvas with the highest sort
// order, then the one drawn last (later siblings over earlier ones, children over
// their parents); targets are live images and labels marked as raycast targets and
// the handlers themselves.
class UiSystem : public System {
public:
    Order order() const override { return Order::Pointers; }
    static constexpr int kMousePointer = -1;

    UiSystem();

    // The topmost raycast target at a screen point, or null.
    GameObject* Raycast(Vec2 screenPoint) const;
    // Drops the pointers a handler holds (it is going away).
    void Forget(const PointerHandler* handler);

    void BeginFrame() override;

private:
    struct Capture {
        int pointerId;
        PointerHandler* handler;
        Vec2 pressPosition;
    };

    void Press(int pointerId, Vec2 position);
    void Drag(int pointerId, Vec2 position);
    void Release(int pointerId, Vec2 position);
    Capture* Find(int pointerId);
    void Drop(int pointerId);

    std::vector<Capture> captures_;
};

}  // namespace engine
