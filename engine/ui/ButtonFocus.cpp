#include "engine/ui/ButtonFocus.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/systems/Systems.h"
#include "engine/time/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
bool Pressable(Button& b)
{
    if (!b.isActiveAndEnabled() || !b.interactable) return false;
    auto* rect = b.GetComponent<RectTransform>();
    if (!rect) return false;
    Rect r = rect->ScreenRect();
    Vec2 size = r.size();
    // Scaled away (a closed panel) or off the screen: nothing a player could press.
    if (size.x < 2 || size.y < 2) return false;
    return r.max.x > 0 && r.max.y > 0 && r.min.x < float(Screen::width()) && r.min.y < float(Screen::height());
}
}  // namespace

std::vector<Button*> ButtonFocus::Candidates() const
{
    std::vector<Button*> found;
    for (Button* b : Systems::current().scene().FindObjectsOfType<Button>())
        if (Pressable(*b)) found.push_back(b);
    auto key = [](Button* b) {
        Rect r = b->GetComponent<RectTransform>()->ScreenRect();
        return std::make_pair(-int(r.center().y / 24), r.center().x);   // rows of 24 px, then left to right
    };
    std::stable_sort(found.begin(), found.end(), [&](Button* a, Button* b) { return key(a) < key(b); });
    return found;
}

Button* ButtonFocus::focused()
{
    // Looked up among the live buttons, never read through: a scene swap frees the old one.
    if (focused_) {
        std::vector<Button*> list = Candidates();
        if (std::find(list.begin(), list.end(), focused_) == list.end()) focused_ = nullptr;
    }
    return focused_;
}

Rect ButtonFocus::focusedRect()
{
    Button* b = focused();
    return b ? b->GetComponent<RectTransform>()->ScreenRect() : Rect::Nowhere();
}

void ButtonFocus::Step(int step)
{
    std::vector<Button*> list = Candidates();
    if (list.empty()) {
        focused_ = nullptr;
        return;
    }
    auto it = std::find(list.begin(), list.end(), focused());
    int n = int(list.size());
    int at = it == list.end() ? (step >= 0 ? -1 : 0) : int(it - list.begin());
    focused_ = list[size_t(((at + step) % n + n) % n)];
}

bool ButtonFocus::Activate()
{
    Button* b = focused();
    if (!b) return false;
    Vec2 centre = b->GetComponent<RectTransform>()->ScreenRect().center();
    PointerEvent e{kFocusPointer, centre, centre};
    b->OnPointerDown(e);
    if (b->isActiveAndEnabled()) b->OnPointerUp(e);
    return true;
}

void ButtonFocus::BeginFrame()
{
    if (Input::GetPointerDown()) focused_ = nullptr;   // the player went back to the pointer
}

}  // namespace engine
