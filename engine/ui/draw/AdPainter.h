#pragma once
#include "engine/ui/draw/SpriteAtlas.h"

namespace engine {

class AdMediation;

// Draws what the in-process ad provider shows: each visible banner as a strip in its
// background colour at the top or bottom centre, and the full-screen ad as a placeholder
// that covers the game with its countdown, a "Close" button and a click-through area.
// The full-screen ad is an ImGui window, so it takes the pointer and the keys from the
// game while it is up. A banner is kept as a picture (SpriteAtlas), so the painter
// needs the window's OpenGL context from its first Paint to its end.
class AdPainter {
public:
    void Paint(AdMediation& ads, float uiScale);

private:
    SpriteAtlas atlas_;
};

}  // namespace engine
