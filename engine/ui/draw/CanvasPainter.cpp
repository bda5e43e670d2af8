/*
 * Turns the items from CanvasLayout into ImGui draw commands in the order they come, so later ones
 * cover earlier ones. Images go through SpritePainter and label lines through Label, sharing one
 * atlas that is flushed after the last item. PaintFocus uses no atlas and draws straight into its
 * list.
 */
#include "engine/ui/draw/CanvasPainter.h"

#include <imgui.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/SpritePainter.h"
#include "engine/ui/draw/UiStyle.h"

namespace engine {

namespace {
ImU32 Colour(Vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
}  // namespace

CanvasPainter::Stats CanvasPainter::Paint(Scene& scene, const Camera* camera, ImDrawList& list, ImFont* font, float screenHeight,
                                          float pointsPerPixel)
{
    Stats stats;
    // Flips y before scaling: with a height of 600 and 0.5 points per pixel, y = 100 becomes 250.
    const auto points = [&](Vec2 p) { return ImVec2(p.x * pointsPerPixel, (screenHeight - p.y) * pointsPerPixel); };
    for (const CanvasLayout::Item& item : CanvasLayout::Lay(scene, camera)) {
        // An item without an image is taken as a label, so its text must be set.
        if (item.image) {
            std::array<Vec2, 4> q;
            for (size_t i = 0; i < 4; ++i) {
                const ImVec2 at = points(item.corners[i]);
                q[i] = {at.x, at.y};
            }
            Vec4 colour = item.image->color;
            colour.a *= item.opacity;
            SpritePainter::Paint(list, &atlas_, item.image->sprite, q, colour, item.image->fillAmount(), item.image->fillMethod);
            ++stats.images;
        } else {
            Vec4 colour = item.text->color;
            colour.a *= item.opacity;
            const float size = item.fontPixels * pointsPerPixel;
            for (size_t i = 0; i < item.lines.size(); ++i) Label(list, font, size, points(item.lineOrigins[i]), colour, item.lines[i], item.inWorld);
            ++stats.labels;
        }
    }
    const SpriteAtlas::Stats kept = atlas_.Flush();
    stats.fromAtlas = kept.cached;
    stats.drawnIntoAtlas = kept.drawn;
    return stats;
}

void CanvasPainter::Label(ImDrawList& list, ImFont* font, float size, ImVec2 at, Vec4 colour, const std::string& line, bool inWorld)
{
    if (!font) return;
    // A label over the factory changes size with the view: kept in steps of a 24th of an
    // octave, drawn at the step below its size and centred where it would have stood.
    float drawn = size;
    if (inWorld) {
        // Size 20 becomes about 19.58; a step is about 3%, so small zooms reuse the same size.
        drawn = std::exp2(std::floor(std::log2(size) * 24) / 24);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str());
        const float shrink = 1 - drawn / size;
        // Moves the line by half of what it lost in width and height, which keeps its centre in
        // place.
        at = ImVec2(at.x + extent.x * shrink * 0.5f, at.y + extent.y * shrink * 0.5f);
    }
    UiStyle::KeptText(list, atlas_, font, drawn, at, Colour(colour), line);
}

void CanvasPainter::PaintFocus(ImDrawList& list, Vec2 min, Vec2 max, float screenHeight, float pointsPerPixel, float time)
{
    // Swings between 0.2 and 1, so the ring never fades out completely.
    const float pulse = 0.6f + 0.4f * std::sin(time * 6.0f);
    // The flip makes max.y the upper edge, hence its use in the low corner.
    ImVec2 lo(min.x * pointsPerPixel - 6, (screenHeight - max.y) * pointsPerPixel - 6);
    ImVec2 hi(max.x * pointsPerPixel + 6, (screenHeight - min.y) * pointsPerPixel + 6);
    // The wider dark stroke goes first and shows 1.25 points on either side of the bright one.
    list.AddRect(lo, hi, IM_COL32(20, 20, 20, 220), 8, 0, 6);
    list.AddRect(lo, hi, IM_COL32(255, 230, 60, int(255 * pulse)), 8, 0, 3.5f);
}

}  // namespace engine
