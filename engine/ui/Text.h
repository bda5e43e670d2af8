#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn in its rectangle. Labels let the pointer through unless asked
// otherwise, so a caption over the play area never swallows a touch.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };

    std::string text;
    float fontSize = 14.0f;   // in canvas units
    Alignment alignment = Alignment::MiddleCenter;

    Text() { raycastTarget = false; }
};

}  // namespace engine
