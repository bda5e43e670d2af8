/*
 * Works out an interface rectangle from its parent's rectangle, its anchors, pivot and size delta,
 * on demand. Refresh() first brings the chain of parents up to date from the root down, then this
 * size and anchor reference. LocalRect() only reads the stored size, so the methods that report or
 * set geometry call Refresh() before they use it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const
{
    // Looks at the direct parent only: a plain object in between cuts the chain, and the rectangle
    // below it counts as a root.
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const
{
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (auto* c = dynamic_cast<Canvas*>(const_cast<RectTransform*>(r))) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const
{
    const RectTransform* top = this;
    while (RectTransform* up = top->parentRect()) top = up;
    // Null when the topmost rectangle is not a canvas, even if canvas() finds one lower down.
    return dynamic_cast<Canvas*>(const_cast<RectTransform*>(top));
}

// Measured from the pivot: size (100, 40) with pivot (0.5, 0) spans (-50, 0) to (50, 40).
Rect RectTransform::LocalRect() const { return {-size_ * pivot, size_ * (Vec2(1) - pivot)}; }

void RectTransform::Refresh()
{
    RectTransform* parent = parentRect();
    if (!parent) {
        Vec2 rootSize;
        size_ = RootSize(rootSize) ? rootSize : sizeDelta;
        return;
    }
    parent->Refresh();
    Rect within = parent->LocalRect();
    Vec2 lowCorner = within.min + anchorMin * within.size();
    Vec2 highCorner = within.min + anchorMax * within.size();
    // In a parent spanning -400 to 400, anchors at 0.25 and 0.75 lie at -200 and 200, and a size
    // delta of -20 gives a width of 380. Where both anchors coincide, the size is the size delta
    // alone.
    size_ = highCorner - lowCorner + sizeDelta;
    Vec2 reference = lowCorner + (highCorner - lowCorner) * pivot;
    if (reference != anchorReference_) {
        // The parent resized or the anchors moved: keep the anchored position.
        Vec3 p = transform().localPosition();
        // If the reference goes from -400 to -500, a local x of -390 becomes -490 and the anchored
        // x stays 10.
        transform().SetLocalPosition({p.x + reference.x - anchorReference_.x, p.y + reference.y - anchorReference_.y, p.z});
        anchorReference_ = reference;
    }
}

Vec2 RectTransform::anchoredPosition()
{
    Refresh();
    return Vec2(transform().localPosition()) - anchorReference_;
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    // Without this, a stale reference would be used here and the next Refresh() would shift the
    // position just set.
    Refresh();
    Vec2 p = anchorReference_ + position;
    transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

Rect RectTransform::rect()
{
    Refresh();
    return LocalRect();
}

std::array<Vec3, 4> RectTransform::WorldCorners()
{
    Refresh();
    Rect r = LocalRect();
    const Transform& t = transform();
    // Bottom-left, top-left, top-right, bottom-right: CanvasLayout takes edge lengths and sides by
    // these indices.
    return {t.TransformPoint({r.min.x, r.min.y, 0}), t.TransformPoint({r.min.x, r.max.y, 0}),
            t.TransformPoint({r.max.x, r.max.y, 0}), t.TransformPoint({r.max.x, r.min.y, 0})};
}

Rect RectTransform::ScreenRect()
{
    Canvas* root = rootCanvas();
    if (!root) return Rect::Nowhere();
    bool onScreen = root->renderMode == Canvas::RenderMode::ScreenSpace;
    const Camera* camera = onScreen || root->worldToScreen ? nullptr : Camera::main();
    if (!onScreen && !root->worldToScreen && !camera) return Rect::Nowhere();
    Rect out = Rect::Nowhere();
    for (const Vec3& corner : WorldCorners()) {
        Vec2 p;
        if (onScreen) {
            // A screen-space canvas has its world coordinates in screen pixels, so no projection
            // is needed.
            p = Vec2(corner);
        } else if (root->worldToScreen) {
            p = root->worldToScreen(corner);
        } else {
            Vec3 seen = camera->WorldToScreenPoint(corner);
            // One corner behind is enough to drop the whole rectangle, as its projection would
            // give false bounds.
            if (seen.z <= 0) return Rect::Nowhere();   // behind the camera: not on the screen
            p = Vec2(seen);
        }
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint)
{
    // Applies any pending anchor shift first, so that it isn't added later on top of the new
    // position.
    Refresh();
    Canvas* root = rootCanvas();
    if (!root || root->renderMode != Canvas::RenderMode::ScreenSpace) return;
    transform().SetPosition({screenPoint.x, screenPoint.y, transform().position().z});
}

}  // namespace engine
