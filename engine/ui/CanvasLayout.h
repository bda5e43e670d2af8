#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;

// Where the scene's interface lands on the screen this frame, in drawing order: every
// live image and label of every canvas at the screen rectangle its widget's own layout
// gives (so what is drawn is what a click hits). World-space canvases come first,
// farthest first, then screen-space ones by sort order; within a canvas, parents under
// children and earlier siblings under later ones. Labels are broken into the lines
// their rectangle holds. A world-space canvas that would show over a screen-space
// widget is faded, so captions over the factory never clutter the counters and panels
// drawn over them. Screen pixels have their origin at the bottom left.
class CanvasLayout {
public:
    static constexpr float kFaded = 0.2f;   // a faded world canvas's opacity

    struct Item {
        GameObject* object = nullptr;
        const Image* image = nullptr;   // an image, or else
        const Text* text = nullptr;     // a label
        const Canvas* root = nullptr;   // the root canvas it belongs to
        bool inWorld = false;
        // Bottom-left, top-left, top-right, bottom-right, and their bounds.
        std::array<Vec2, 4> corners{};
        Rect box;
        float opacity = 1;   // times the graphic's own colour
        // A label's lines, each with its top-left corner, and the rectangle they cover.
        float fontPixels = 0;
        std::vector<std::string> lines;
        std::vector<Vec2> lineOrigins;
        Rect ink;
        // What the item covers on the screen: a label its ink, an image its box.
        const Rect& covers() const { return text ? ink : box; }
    };

    // With no camera, world-space canvases are left out.
    static std::vector<Item> Lay(Scene& scene, const Camera* camera);
};

}  // namespace engine
