#include "engine/ui/draw/CanvasPainter.h"

#include <imgui.h>

#include <array>
#include <cmath>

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
    const auto points = [&](Vec2 p) { return ImVec2(p.x * pointsPerPixel, (screenHeight - p.y) * pointsPerPixel); };
    for (const CanvasLayout::Item& item : CanvasLayout::Lay(scene, camera)) {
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
            for (size_t i = 0; i < item.lines.size(); ++i)
                UiStyle::OutlinedText(list, font, size, points(item.lineOrigins[i]), Colour(colour), item.lines[i].c_str(), colour.a);
            ++stats.labels;
        }
    }
    const SpriteAtlas::Stats icons = atlas_.Flush();
    stats.iconsFromAtlas = icons.cached;
    stats.iconsDrawn = icons.drawn;
    return stats;
}

void CanvasPainter::PaintFocus(ImDrawList& list, Vec2 min, Vec2 max, float screenHeight, float pointsPerPixel, float time)
{
    const float pulse = 0.6f + 0.4f * std::sin(time * 6.0f);
    ImVec2 lo(min.x * pointsPerPixel - 6, (screenHeight - max.y) * pointsPerPixel - 6);
    ImVec2 hi(max.x * pointsPerPixel + 6, (screenHeight - min.y) * pointsPerPixel + 6);
    list.AddRect(lo, hi, IM_COL32(20, 20, 20, 220), 8, 0, 6);
    list.AddRect(lo, hi, IM_COL32(255, 230, 60, int(255 * pulse)), 8, 0, 3.5f);
}

}  // namespace engine
