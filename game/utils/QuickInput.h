#pragma once
#include "engine/math/Math.h"

namespace PellanUtils {

// The pointer's place on the screen, in pixels from the bottom-left corner.
class QuickInput {
public:
    QuickInput() = delete;

    static inline engine::Vec2 mousePos{0};

    static engine::Vec2 GetMouse();
};

}  // namespace PellanUtils
