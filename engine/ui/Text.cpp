/*
 * Splits a label into lines and measures them, both with the interface's one font; an infinite
 * width means no wrapping.
 */
#include "engine/ui/Text.h"

#include <limits>

#include "engine/ui/Font.h"

namespace engine {

std::vector<std::string> Text::Lines(float width) const
{
    return Font::Interface().Wrap(text, fontSize, wrap ? width : std::numeric_limits<float>::infinity());
}

Vec2 Text::Extent(float width) const { return Font::Interface().Measure(Lines(width), fontSize); }

}  // namespace engine
