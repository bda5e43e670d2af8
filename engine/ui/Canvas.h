#pragma once
#include <functional>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

// The root of an interface: everything laid out below it belongs to it. A screen-space
// canvas covers the screen and scales its contents from a reference resolution (it
// places its own object, which belongs at the root of the scene); a world-space canvas
// is a panel placed in the world, sized by its own size delta, for labels above
// objects. Canvases with a higher sort order are drawn over, and take the pointer
// before, those with a lower one.
class Canvas : public RectTransform {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpace;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                  // constant pixel size: pixels per canvas unit
    Vec2 referenceResolution{800.0f, 600.0f};  // scale with screen size: the authored screen
    float matchWidthOrHeight = 0.0f;           // 0 follows the width, 1 the height
    // Screen space: the least room its layout needs, in canvas units (its widest panel
    // and a margin). A larger interface scale stops growing it where it would no longer
    // fit the window; zero leaves it unbounded.
    Vec2 minimumSize{0.0f};
    int sortingOrder = 0;
    // World space: where a world point shows on the screen, in pixels. Unset, the main
    // camera's view is used; with no main camera a world-space canvas takes no pointer.
    std::function<Vec2(const Vec3&)> worldToScreen;

    // Screen pixels per canvas unit (screen space), times the interface scale, as far
    // as its minimum size still fits the screen.
    float scale() const;

    // The player's interface scale (an option and a settings slider): every
    // screen-space canvas grows by it, in its drawing and where it takes the pointer.
    static float uiScale();
    // Kept within 0.5..3: a larger interface would not fit a small window.
    static void SetUiScale(float scale);

    // Every canvas in being, of every scene, in no particular order: the interface is
    // found from them without walking the whole world.
    static const std::vector<Canvas*>& all();

protected:
    bool RootSize(Vec2& size) override;
};

}  // namespace engine
