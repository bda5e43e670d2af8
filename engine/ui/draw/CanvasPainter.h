#pragma once
#include <vector>

#include "engine/math/Math.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Scene;

// Draws the scene's interface as the pointer sees it: every live image and label of
// every canvas, at the screen rectangles the widgets' own layout gives (so what is
// drawn is what a click hits). World-space canvases come first, farthest first, then
// screen-space ones by sort order; within a canvas, parents under children and
// earlier siblings under later ones. Labels get a dark outline so they read over any
// floor. Screen pixels have their origin at the bottom left; ImGui's at the top left,
// in window points (`pointsPerPixel` below 1 on a high-DPI display).
class CanvasPainter {
public:
    struct Stats {
        int images = 0;
        int labels = 0;
    };

    Stats Paint(Scene& scene, const Camera* camera, ImDrawList& list, ImFont* font, float screenHeight, float pointsPerPixel);
    // A focus ring round a rectangle given in screen pixels (keyboard and gamepad focus).
    static void PaintFocus(ImDrawList& list, Vec2 min, Vec2 max, float screenHeight, float pointsPerPixel, float time);

private:
    void PaintTree(GameObject& object, const Camera* camera);

    ImDrawList* list_ = nullptr;
    ImFont* font_ = nullptr;
    float height_ = 0;
    float points_ = 1;
    Stats stats_;
    std::vector<Canvas*> roots_;
};

}  // namespace engine
