#pragma once
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// The on-screen stick. Its object's rectangle is the area that takes a touch: where a
// pointer goes down there, the background appears and the stick reads the drag from
// that point, one background radius × handleRange for full deflection, clamped to the
// unit circle. When released it hides and reads zero. With no drag, the arrows or WASD
// and a gamepad's left stick give the same values. Switched off, it reads zero.
class FloatingJoystick : public PointerHandler {
public:
    RectTransform* background = nullptr;   // the ring, shown only while dragged
    RectTransform* handle = nullptr;       // the knob inside it, follows the drag
    float handleRange = 1.0f;              // full deflection, in background radii
    float deadZone = 0.0f;                 // shorter inputs read as zero

    Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    bool isDragging() const { return dragging_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Release(); }

private:
    Vec2 Shape(Vec2 input) const;
    void Follow(Vec2 position);
    void Release();

    bool dragging_ = false;
    int pointerId_ = 0;
    Vec2 centre_{0};
    Vec2 drag_{0};
};

}  // namespace engine
