#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of an interface object, laid out inside its parent's rectangle. The
// anchors are fractions of the parent's rectangle (min = max pins a point, apart
// stretches); the pivot is the fraction of its own rectangle that sits at the
// anchored position. Its place is the object's Transform: the anchored position is
// the Transform's local position measured from the anchors, so moving, scaling or
// tweening the Transform moves and scales the rectangle, and when the parent resizes
// the anchored position is kept. Rotation is not part of the layout.
//
// Under a screen-space canvas the object's world position is its pivot in screen
// pixels. The layout is brought up to date whenever it is read.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.0f};   // the size beyond the anchors' span, in canvas units

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 position);

    // Its own rectangle in its local units, measured from the pivot.
    Rect rect();
    // On the screen, in pixels (the bounds of its corners); contains nothing when it is
    // on no canvas, or on a world-space canvas out of view or with no camera.
    Rect ScreenRect();
    // A widget scaled down to nothing (a closed panel) covers no point of the screen.
    bool ContainsScreenPoint(Vec2 screenPoint)
    {
        const Rect r = ScreenRect();
        return r.max.x > r.min.x && r.max.y > r.min.y && r.Contains(screenPoint);
    }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec3, 4> WorldCorners();
    // Puts the pivot at a screen point (screen-space canvases only).
    void SetScreenPosition(Vec2 screenPoint);

    // The nearest canvas at or above it (its sort order applies) and the topmost one
    // (its mode and scale apply).
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Brings this rectangle and the ones above it up to date with the screen and anchors.
    void Refresh();

protected:
    // A root canvas sizes itself; an ordinary rectangle has no say.
    virtual bool RootSize(Vec2& /*size*/) { return false; }

private:
    RectTransform* parentRect() const;
    Rect LocalRect() const;

    Vec2 size_{100.0f};
    Vec2 anchorReference_{0};   // where the anchored position is measured from, in the parent's units
};

}  // namespace engine
