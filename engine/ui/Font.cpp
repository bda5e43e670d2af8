/*
 * Measures and wraps text from a font file's metrics, without drawing anything. Interface() opens
 * the first candidate file that exists, and the constructor parses it and tabulates the printable
 * ASCII advances. LineWidth() adds up advances per character, and Wrap() and Measure() build on
 * it. If the file can't be read or parsed, info_ stays null and every character takes the same
 * estimated advance.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace {
// The bold face of the packaged DejaVu fonts: wide, plain figures that read well over
// a busy factory floor.
const char* const kCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr float kEstimatedAdvance = 0.62f;   // DejaVu Sans Bold's mean letter, in line heights

// The next character of UTF-8 text; a broken sequence reads as one unknown character.
char32_t NextCodepoint(std::string_view text, size_t& i)
{
    // Always consumes at least the lead byte, so callers looping on the index are sure to finish.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A continuation byte with no lead before it ends up here.
    if (extra == 0) return U'\uFFFD';
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. For C3 A9, 3 is shifted to 0xC0 and joined with 0x29, giving 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it and a valid character
        // there is still read.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}
}  // namespace

struct Font::Info {
    stbtt_fontinfo font{};
};

const Font& Font::Interface()
{
    static const Font font([] {
        for (const char* path : kCandidates) {
            // The error_code overload reports a failed lookup as false instead of throwing, so the
            // search moves on to the next path.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return std::string(path);
        }
        return std::string();
    }());
    return font;
}

Font::Font(const std::string& path)
{
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        auto info = std::make_shared<Info>();
        // An empty or unreadable file gets -1, which keeps stb_truetype from reading a buffer with
        // no bytes.
        const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
        if (offset >= 0 && stbtt_InitFont(&info->font, data_.data(), offset)) {
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
            // Descent is normally negative, so the difference is the full line height; the check
            // also rules out a division by zero.
            if (ascent - descent > 0) {
                // The scale the window's font takes for a line height (its pixel height).
                unitsToLine_ = 1.0f / float(ascent - descent);
                // Set only once every step has succeeded, because the other methods take a
                // non-null info_ to mean usable metrics. The parsed info points into data_, so
                // those bytes must stay in place while it is in use.
                info_ = std::move(info);
                path_ = path;
            }
        }
        if (!info_) data_.clear();
    }
    // Has to come after the loading above, since LookUpAdvance() reads info_ and unitsToLine_.
    for (char32_t c = 32; c < 127; ++c) asciiAdvance_.push_back(LookUpAdvance(c));
}

float Font::Advance(char32_t c) const { return c >= 32 && c < 127 ? asciiAdvance_[c - 32] : LookUpAdvance(c); }

float Font::LookUpAdvance(char32_t c) const
{
    if (!info_) return kEstimatedAdvance;
    // The window's font holds Latin-1; anything else is drawn as its question mark.
    if (c > 0xFF || stbtt_FindGlyphIndex(&info_->font, int(c)) == 0) c = U'?';
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, int(c), &advance, &bearing);
    // With an ascent of 1900 and a descent of -500, an advance of 1200 units is 0.5 line heights.
    return float(advance) * unitsToLine_;
}

float Font::LineWidth(std::string_view line, float size) const
{
    float width = 0;
    for (size_t i = 0; i < line.size();) {
        const char32_t c = NextCodepoint(line, i);
        if (c != U'\r' && c != U'\n') width += Advance(c);
    }
    return width * size;
}

// Fills each line greedily: if every character is 1 wide and the width is 5, "aa bb cc" becomes
// "aa bb" and "cc", as a line of exactly the width still fits.
std::vector<std::string> Font::Wrap(std::string_view text, float size, float width) const
{
    std::vector<std::string> lines;
    if (width == std::numeric_limits<float>::infinity()) {
        // Nothing to measure: the lines as written (most labels, every frame).
        for (size_t start = 0; start < text.size() || (start == 0 && text.empty());) {
            // Empty text passes through once and yields one empty line; start is then 1, which
            // ends the loop.
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            lines.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    size_t start = 0;
    // A closing line break ends the last line; it starts no empty one.
    while (start < text.size() || (start == 0 && text.empty())) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        size_t at = 0;
        bool brokeHere = false;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(at, space - at);
            at = space + 1;
            // Runs of spaces give empty words, so wrapped text loses repeated, leading and
            // trailing spaces, while the unbounded path above keeps them.
            if (word.empty()) continue;
            std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && LineWidth(longer, size) > width) {
                lines.push_back(std::move(line));
                line = std::string(word);
                brokeHere = true;
            } else {
                line = std::move(longer);
            }
        }
        // A blank paragraph has no words and no break, so it still adds its empty line.
        if (!line.empty() || !brokeHere) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

Vec2 Font::Measure(const std::vector<std::string>& lines, float size) const
{
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, LineWidth(line, size));
    return {widest, size * float(lines.size())};
}

}  // namespace engine
