#include "autopilot/Clicker.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace autopilot {

bool Clicker::Click(engine::Button& button)
{
    auto* rect = button.GetComponent<engine::RectTransform>();
    // A press in the frame of the last release would reach the input queue as a second
    // change of the button in one frame, which waits a frame: clicks faster than that
    // pile up and reach the interface ever later.
    if (pressed_ || !rect || engine::Time::frameCount() == releasedFrame_) return false;
    engine::Input::InjectMousePosition(rect->ScreenRect().center());
    engine::Input::InjectMouseButton(0, true);
    pressed_ = true;
    pressedFrame_ = engine::Time::frameCount();
    return true;
}

void Clicker::Step()
{
    if (!pressed_ || engine::Time::frameCount() == pressedFrame_) return;
    engine::Input::InjectMouseButton(0, false);
    pressed_ = false;
    releasedFrame_ = engine::Time::frameCount();
}

}  // namespace autopilot
