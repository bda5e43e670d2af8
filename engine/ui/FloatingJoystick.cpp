/*
 * Turns one pointer's drag into a stick vector. A press records the centre and the pointer's id,
 * each drag recomputes the deflection from that centre, and the release of the same pointer zeroes
 * it. Direction() returns the stored drag while one is held and reads the input axes otherwise;
 * both go through Shape(), so they share one dead zone and one unit limit.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FloatingJoystick::OnEnable()
{
    if (!background) Log::Error("FloatingJoystick on \"" + name() + "\" has no background: drags read as zero");
    Release();
}

Vec2 FloatingJoystick::Direction() const
{
    if (!isActiveAndEnabled()) return Vec2(0);
    if (dragging_) return drag_;
    return Shape({Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")});
}

Vec2 FloatingJoystick::Shape(Vec2 input) const
{
    // With a dead zone of 0.2, (0.1, 0) reads as zero, (0.5, 0) passes unscaled and (3, 4) becomes
    // (0.6, 0.8).
    float length = glm::length(input);
    if (length <= deadZone || length == 0) return Vec2(0);
    return length > 1 ? input / length : input;
}

void FloatingJoystick::OnPointerDown(const PointerEvent& e)
{
    if (dragging_) return;   // a second finger does not take the stick over
    dragging_ = true;
    pointerId_ = e.pointerId;
    centre_ = e.position;
    if (background) {
        background->gameObject().SetActive(true);
        background->SetScreenPosition(e.position);
    }
    Follow(e.position);
}

void FloatingJoystick::OnDrag(const PointerEvent& e)
{
    if (dragging_ && e.pointerId == pointerId_) Follow(e.position);
}

void FloatingJoystick::OnPointerUp(const PointerEvent& e)
{
    if (dragging_ && e.pointerId == pointerId_) Release();
}

void FloatingJoystick::Follow(Vec2 position)
{
    // Pixels over pixels: on a ring 200 pixels wide at handleRange 1, a drag of 50 pixels to the
    // right gives 0.5.
    Vec2 radius = background ? background->ScreenRect().size() * 0.5f * handleRange : Vec2(0);
    drag_ = radius.x > 0 && radius.y > 0 ? Shape((position - centre_) / radius) : Vec2(0);
    // The knob is placed in canvas units, hence rect() here and not ScreenRect().
    if (handle && background) handle->SetAnchoredPosition(drag_ * background->rect().size() * 0.5f * handleRange);
}

void FloatingJoystick::Release()
{
    dragging_ = false;
    drag_ = Vec2(0);
    if (handle) handle->SetAnchoredPosition(Vec2(0));
    if (background) background->gameObject().SetActive(false);
}

}  // namespace engine
