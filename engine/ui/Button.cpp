#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::OnPointerDown(const PointerEvent& e)
{
    if (interactable) presses_.push_back(e.pointerId);
}

void Button::OnPointerUp(const PointerEvent& e)
{
    auto it = std::find(presses_.begin(), presses_.end(), e.pointerId);
    if (it == presses_.end()) return;
    presses_.erase(it);
    auto* rect = GetComponent<RectTransform>();
    if (interactable && isActiveAndEnabled() && rect && rect->ContainsScreenPoint(e.position)) onClick.Invoke();
}

}  // namespace engine
