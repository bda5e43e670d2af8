#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/draw/SpriteAtlas.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Camera;
class Scene;

// Draws the scene's interface where its layout (CanvasLayout) puts it, which is where
// the pointer finds it. Labels get a dark outline so they read over any floor. Screen
// pixels have their origin at the bottom left; ImGui's at the top left, in window
// points (`pointsPerPixel` below 1 on a high-DPI display). Icons, panels and labels are
// kept in a texture from frame to frame (SpriteAtlas), so the painter needs the window's
// OpenGL context from its first Paint to its end.
class CanvasPainter {
public:
    struct Stats {
        int images = 0;
        int labels = 0;
        int fromAtlas = 0;        // icons, panels and label lines drawn as one quad from the kept texture
        int drawnIntoAtlas = 0;   // of those, the ones drawn into it this frame
    };

    Stats Paint(Scene& scene, const Camera* camera, ImDrawList& list, ImFont* font, float screenHeight, float pointsPerPixel);
    // A focus ring round a rectangle given in screen pixels (keyboard and gamepad focus).
    static void PaintFocus(ImDrawList& list, Vec2 min, Vec2 max, float screenHeight, float pointsPerPixel, float time);

private:
    // A line of a label at `at` (top left, in points), `size` points high, outlined.
    void Label(ImDrawList& list, ImFont* font, float size, ImVec2 at, Vec4 colour, const std::string& line, bool inWorld);

    SpriteAtlas atlas_;
};

}  // namespace engine
