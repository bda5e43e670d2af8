#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The interface's typeface as the layout sees it: how wide a line of text is at a
// size, and where a long text breaks between words to stay inside a width. The window
// draws with the same font file, at the same advances, so text laid out here is the
// text drawn. Sizes are the line height, in any unit (canvas units, pixels); widths
// come back in the same unit. With no font file installed an even estimate stands in.
class Font {
public:
    // The bold DejaVu face the interface is drawn in, read once on first use.
    static const Font& Interface();

    explicit Font(const std::string& path);

    // The file read, or empty when the estimate stands in.
    const std::string& path() const { return path_; }

    float LineWidth(std::string_view line, float size) const;
    // Broken at line breaks, and between words where a line would pass `width`; a word
    // wider than `width` keeps a line to itself (and runs over).
    std::vector<std::string> Wrap(std::string_view text, float size, float width) const;
    // The widest line by the lines' height (each line is `size` high).
    Vec2 Measure(const std::vector<std::string>& lines, float size) const;

private:
    // In line heights.
    float Advance(char32_t codepoint) const;
    float LookUpAdvance(char32_t codepoint) const;

    std::string path_;
    std::vector<unsigned char> data_;
    std::vector<float> asciiAdvance_;          // printable ASCII, looked up once
    float unitsToLine_ = 0;                    // font units to line heights
    struct Info;
    std::shared_ptr<Info> info_;
};

}  // namespace engine
