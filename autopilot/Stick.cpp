#include "autopilot/Stick.h"

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

namespace autopilot {

namespace {
engine::FloatingJoystick* Find() { return engine::Application::current().scene().FindObjectOfType<engine::FloatingJoystick>(); }
}  // namespace

bool Stick::Usable()
{
    engine::FloatingJoystick* stick = Find();
    return stick && stick->isActiveAndEnabled();
}

bool Stick::FindArea()
{
    engine::FloatingJoystick* stick = Find();
    if (!stick) return false;
    auto* area = stick->GetComponent<engine::RectTransform>();
    if (!area) return false;
    const engine::Rect rect = area->ScreenRect();
    if (rect.size().x <= 0 || rect.size().y <= 0) return false;
    // Low in the middle of the area, where a thumb rests, clear of the labels above.
    origin_ = {rect.center().x, rect.min.y + 0.35f * rect.size().y};
    reach_ = 0.3f * rect.size().y;
    return true;
}

void Stick::Steer(engine::Vec2 direction)
{
    if (engine::Math::Magnitude(direction) < 1e-4f) {
        Release();
        return;
    }
    const int frame = engine::Time::frameCount();
    if (!down_) {
        // A lift and a press too close together would reach the stick as one touch
        // starting where the drag already is: leave a frame between them.
        if (frame - upFrame_ < 2 || !FindArea()) return;
        engine::Input::InjectTouchDown(kFinger, origin_);
        down_ = true;
        downFrame_ = frame;
        return;
    }
    if (frame - downFrame_ < 2) return;   // the press reaches the stick before the drag does
    // A press the stick never took (it was off, or something lay over it): lift and try again.
    engine::FloatingJoystick* stick = Find();
    if (frame - downFrame_ > 4 && stick && (!stick->isDragging() || engine::Math::Magnitude(stick->Direction()) < 0.1f)) {
        Release();
        return;
    }
    // The game reads the stick as the screen shows it: drag the way the floor's
    // direction looks through the main camera.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec2 onScreen = camera ? camera->ScreenDirection({direction.x, 0, direction.y}) : direction;
    if (engine::Math::Magnitude(onScreen) < 1e-4f) return;
    engine::Input::InjectTouchMove(kFinger, origin_ + engine::Math::UnitVector(onScreen) * reach_);
}

void Stick::Release()
{
    if (!down_) return;
    engine::Input::InjectTouchUp(kFinger, origin_);
    down_ = false;
    upFrame_ = engine::Time::frameCount();
}

}  // namespace autopilot
