#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn in its rectangle. Labels let the pointer through unless asked
// otherwise, so a caption over the play area never swallows a touch. A wrapping label
// breaks between words to stay within its rectangle's width; the others keep their
// lines as written.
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
    bool wrap = false;

    Text() { raycastTarget = false; }

    // The lines as drawn in a rectangle `width` canvas units wide, in the interface's font.
    std::vector<std::string> Lines(float width) const;
    // Their extent in canvas units: the widest line by the lines' height.
    Vec2 Extent(float width) const;
};

}  // namespace engine
