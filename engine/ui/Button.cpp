/*
 * Remembers for each pointer id whether its press began while the button was interactable, and
 * settles it on release. A press that began refused stays refused, even if the button becomes
 * interactable while held.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::OnPointerDown(const PointerEvent& e)
{
    (interactable ? presses_ : refusals_).push_back(e.pointerId);
}

void Button::OnPointerUp(const PointerEvent& e)
{
    auto* rect = GetComponent<RectTransform>();
    const bool inside = isActiveAndEnabled() && rect && rect->ContainsScreenPoint(e.position);
    if (auto it = std::find(refusals_.begin(), refusals_.end(), e.pointerId); it != refusals_.end()) {
        refusals_.erase(it);
        if (inside) onRefused.Invoke();
        return;
    }
    auto it = std::find(presses_.begin(), presses_.end(), e.pointerId);
    if (it == presses_.end()) return;
    // Erased before any action runs, because an action that disables the button clears both lists
    // and would invalidate the iterator.
    presses_.erase(it);
    if (!inside) return;
    // It may have stopped taking clicks while held (the money went elsewhere).
    if (interactable)
        onClick.Invoke();
    else
        onRefused.Invoke();
}

void Button::LateUpdate()
{
    // Written every frame, so a colour set on the graphic from elsewhere does not last.
    if (targetGraphic) targetGraphic->color = !interactable ? disabledColor : pressed() ? pressedColor : normalColor;
}

}  // namespace engine
