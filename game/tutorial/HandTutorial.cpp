/*
 * Swings a hint along x on a sine around the x recorded at Start, and switches the object off at
 * the first pointer press or movement axis that leaves zero.
 */
#include "game/tutorial/HandTutorial.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tutorial {

void HandTutorial::Start()
{
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    if (rect_) restX_ = rect_->anchoredPosition().x;
}

void HandTutorial::Update()
{
    const bool walked = engine::Input::GetAxis("Horizontal") != 0 || engine::Input::GetAxis("Vertical") != 0;
    if (engine::Input::GetPointerDown() || walked) {
        gameObject().SetActive(false);
        return;
    }
    if (!rect_ || swaySeconds <= 0) return;
    // The interface's own clock: the hint moves while the game is paused too.
    const double phase = engine::Time::unscaledTime() / double(swaySeconds) * 2 * double(engine::Math::Pi);
    engine::Vec2 at = rect_->anchoredPosition();
    // Worked out from restX_ rather than added to the current x, so no error builds up; with the
    // defaults, 0.6 s into a 2.4 s swing gives restX_ + 90.
    at.x = restX_ + swayWidth * float(std::sin(phase));
    rect_->SetAnchoredPosition(at);
}

}  // namespace Tutorial
