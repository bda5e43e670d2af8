#pragma once
#include <array>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Image.h"

struct ImDrawList;

namespace engine {

// Draws an image's sprite without image files: each sprite name is read for what it
// shows ("settings" a gear, "sound_on"/"sound_off" a speaker, "haptic_…" a buzzing
// phone, a stick's "…Background" a ring and its "…Handle" a knob, "hand", "arrow",
// "money", "box", "barrel", "lock", "video"/"reward" a play sign, "circle"), and any
// other name, or none,
// is a rounded plate. Plates honour the fill amount and method. An icon's shape, not
// only its colour, tells it apart (switched-off icons are struck through).
class SpritePainter {
public:
    SpritePainter() = delete;

    // `corners` are bottom-left, top-left, top-right, bottom-right in ImGui's
    // coordinates (y down); `colour` is the image's tint.
    static void Paint(ImDrawList& list, const std::string& sprite, const std::array<Vec2, 4>& corners, Vec4 colour, float fill,
                      Image::FillMethod method);
};

}  // namespace engine
