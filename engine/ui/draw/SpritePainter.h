#pragma once
#include <array>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Image.h"

struct ImDrawList;

namespace engine {

class SpriteAtlas;

// Draws an image's sprite without image files: each sprite name is read for what it
// shows ("settings" a gear, "sound_on"/"sound_off" a speaker, "haptic_…" a buzzing
// phone, a stick's "…Background" a ring and its "…Handle" a knob, "hand" a tapping
// pointing hand, "arrow", "coin" the currency, "money" a bill, "box" a crate, "barrel",
// "lock", "video"/"reward" a play sign, "circle"; a "badge …" name is a sign's icon on
// a round badge: magnet, saw, box, barrel, lift, car, else a coin), and any other
// name, or none, is a rounded plate on a drop shadow. Plates honour the fill amount and
// method. An icon's shape, not only its colour, tells it apart (switched-off icons are
// struck through).
class SpritePainter {
public:
    SpritePainter() = delete;

    // `corners` are bottom-left, top-left, top-right, bottom-right in ImGui's
    // coordinates (y down); `colour` is the image's tint. Icons come from `atlas` when
    // one is given (the frame's pictures kept as textures), else are drawn as shapes.
    static void Paint(ImDrawList& list, SpriteAtlas* atlas, const std::string& sprite, const std::array<Vec2, 4>& corners, Vec4 colour,
                      float fill, Image::FillMethod method);
};

}  // namespace engine
