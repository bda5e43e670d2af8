#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/systems/Systems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

bool IsTarget(const GameObject& o)
{
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<PointerHandler*>(c.get())) return true;
    }
    return false;
}

PointerHandler* LiveHandlerAt(const GameObject& o)
{
    for (auto& c : o.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled()) return h;
    return nullptr;
}

struct Target {
    GameObject* object;
    RectTransform* rect;
    bool onScreen;
    int order;
    size_t drawn;   // its place in drawing order
};

// Gathers the raycast targets in drawing order: children over their parents, later
// siblings over earlier ones.
void Gather(GameObject& o, const Canvas* canvas, std::vector<Target>& targets)
{
    if (!o.activeInHierarchy()) return;
    if (const auto* c = o.GetComponent<Canvas>()) {
        if (!c->enabled()) return;   // a switched-off canvas hides all of it
        canvas = c;
    }
    if (auto* rect = canvas ? o.GetComponent<RectTransform>() : nullptr; rect && IsTarget(o)) {
        const Canvas* root = rect->rootCanvas();
        targets.push_back({&o, rect, root && root->renderMode == Canvas::RenderMode::ScreenSpace, canvas->sortingOrder, targets.size()});
    }
    for (Transform* child : o.transform().children()) Gather(child->gameObject(), canvas, targets);
}

// The world is drawn under the screen, so a label or fill standing in the world never
// takes a pointer from a screen-space widget (the joystick's area) over it; then the
// higher sort order is on top, then the one drawn later. Only the targets that could be
// on top are measured against the point.
GameObject* Topmost(std::vector<Target>& targets, Vec2 point)
{
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        return std::tie(a.onScreen, a.order, a.drawn) > std::tie(b.onScreen, b.order, b.drawn);
    });
    for (const Target& t : targets)
        if (t.rect->ContainsScreenPoint(point)) return t.object;
    return nullptr;
}

// The objects of the scene's outermost active canvases, in the order a walk of the whole
// scene would meet them: only under a canvas is there anything to hit.
std::vector<GameObject*> OutermostCanvases(const Scene& scene)
{
    const std::vector<GameObject*> roots = scene.roots();
    std::vector<std::pair<std::vector<size_t>, GameObject*>> found;   // (place in the tree, object)
    for (const Canvas* canvas : Canvas::all()) {
        if (!canvas->attached()) continue;
        GameObject& o = canvas->gameObject();
        if (&o.scene() != &scene || !o.activeInHierarchy() || o.GetComponent<Canvas>() != canvas) continue;
        std::vector<size_t> place;
        bool nested = false;
        const Transform* t = &o.transform();
        for (; t->parent() && !nested; t = t->parent()) {
            const auto& siblings = t->parent()->children();
            place.push_back(size_t(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
            nested = t->parent()->gameObject().GetComponent<Canvas>() != nullptr;
        }
        if (nested) continue;
        place.push_back(size_t(std::find(roots.begin(), roots.end(), &t->gameObject()) - roots.begin()));
        std::reverse(place.begin(), place.end());
        found.emplace_back(std::move(place), &o);
    }
    std::sort(found.begin(), found.end());
    std::vector<GameObject*> objects;
    for (auto& [place, o] : found) objects.push_back(o);
    return objects;
}

}  // namespace

// Input is made first, so it is sampled before pointers are routed each frame.
UiSystem::UiSystem() { Systems::current().get<Input>(); }

GameObject* UiSystem::Raycast(Vec2 screenPoint) const
{
    // A screen-space widget hit is over everything standing in the world (a screen-space
    // canvas stands at the root of the scene): the world's canvases are looked at only
    // when nothing on the screen is under the point.
    const std::vector<GameObject*> tops = OutermostCanvases(Systems::current().scene());
    for (const bool screen : {true, false}) {
        std::vector<Target> targets;
        for (GameObject* top : tops)
            if ((top->GetComponent<Canvas>()->renderMode == Canvas::RenderMode::ScreenSpace) == screen) Gather(*top, nullptr, targets);
        if (GameObject* hit = Topmost(targets, screenPoint)) return hit;
    }
    return nullptr;
}

void UiSystem::Forget(const PointerHandler* handler)
{
    std::erase_if(captures_, [handler](const Capture& c) { return c.handler == handler; });
}

void UiSystem::BeginFrame()
{
    Vec2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
        Press(kMousePointer, mouse);
    else if (Input::GetMouseButton(0))
        Drag(kMousePointer, mouse);
    if (Input::GetMouseButtonUp(0)) Release(kMousePointer, mouse);

    const std::vector<Touch> touches = Input::touches();   // handlers may inject meanwhile
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began)
            Press(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended)
            Release(t.fingerId, t.position);
        else
            Drag(t.fingerId, t.position);
    }
}

UiSystem::Capture* UiSystem::Find(int pointerId)
{
    auto it = std::find_if(captures_.begin(), captures_.end(), [pointerId](const Capture& c) { return c.pointerId == pointerId; });
    return it == captures_.end() ? nullptr : &*it;
}

void UiSystem::Drop(int pointerId)
{
    std::erase_if(captures_, [pointerId](const Capture& c) { return c.pointerId == pointerId; });
}

void UiSystem::Press(int pointerId, Vec2 position)
{
    if (Find(pointerId)) Release(pointerId, position);   // its up was never seen
    PointerHandler* handler = nullptr;
    for (GameObject* o = Raycast(position); o && !handler; o = o->parent()) handler = LiveHandlerAt(*o);
    if (!handler) return;
    captures_.push_back({pointerId, handler, position});
    handler->OnPointerDown({pointerId, position, position});
}

void UiSystem::Drag(int pointerId, Vec2 position)
{
    Capture* c = Find(pointerId);
    if (!c) return;
    Capture held = *c;
    if (!held.handler->isActiveAndEnabled()) {
        Drop(pointerId);   // switched off meanwhile: it lost the pointer
        return;
    }
    held.handler->OnDrag({pointerId, position, held.pressPosition});
}

void UiSystem::Release(int pointerId, Vec2 position)
{
    Capture* c = Find(pointerId);
    if (!c) return;
    Capture held = *c;
    Drop(pointerId);
    if (held.handler->isActiveAndEnabled()) held.handler->OnPointerUp({pointerId, position, held.pressPosition});
}

}  // namespace engine
