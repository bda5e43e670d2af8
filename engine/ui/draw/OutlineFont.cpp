/*
 * Thickens a font that ImGui has already rasterised by rewriting its texels in the atlas's alpha
 * bitmap. MakeRoom has to run before the atlas is built, because it only raises the padding the
 * packer leaves. Bake checks the grown box of each visible glyph first and writes afterwards, so a
 * refusal leaves bitmap and glyphs as they were.
 */
#include "engine/ui/draw/OutlineFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
struct Box {
    int x0, y0, x1, y1;   // texels, x1 and y1 past the end
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box TexelsOf(const ImFontGlyph& g, int width, int height)
{
    // Texture coordinates are fractions, so a product may land just under a whole texel; rounding
    // brings it back where truncating would lose one.
    return {int(std::lround(g.U0 * float(width))), int(std::lround(g.V0 * float(height))), int(std::lround(g.U1 * float(width))),
            int(std::lround(g.V1 * float(height)))};
}
}  // namespace

// Two neighbours may both grow, hence twice the rim: 1.5 gives 2 * 2 + 2 = 6. A larger padding
// already set is kept.
void OutlineFont::MakeRoom(ImFontAtlas& atlas, float rim) { atlas.TexGlyphPadding = std::max(atlas.TexGlyphPadding, 2 * int(std::ceil(rim)) + 2); }

bool OutlineFont::Bake(ImFontAtlas& atlas, ImFont& outline, float rim)
{
    if (!atlas.IsBuilt() && !atlas.Build()) return false;
    if (!atlas.TexPixelsAlpha8) return false;
    const int w = atlas.TexWidth, h = atlas.TexHeight, grow = int(std::ceil(rim));
    const Box sheet{0, 0, w, h};
    // Every glyph's place, and the outline's grown places: none may reach another glyph.
    std::vector<Box> others, grown;
    std::vector<ImFontGlyph*> glyphs;   // the outline's glyphs that show (not the space's)
    for (ImFont* font : atlas.Fonts)
        if (font != &outline)
            for (const ImFontGlyph& g : font->Glyphs)
                if (g.Visible) others.push_back(TexelsOf(g, w, h));
    for (const ImFontAtlasCustomRect& r : atlas.CustomRects)   // the white texel, the mouse cursors
        if (r.IsPacked()) others.push_back({r.X, r.Y, r.X + r.Width, r.Y + r.Height});
    for (ImFontGlyph& g : outline.Glyphs) {
        if (!g.Visible) continue;
        glyphs.push_back(&g);
        Box b = TexelsOf(g, w, h);
        b = {b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
        if (b.x0 < 0 || b.y0 < 0 || b.x1 > w || b.y1 > h || !b.Overlaps(sheet)) return false;
        for (const Box& o : others)
            if (b.Overlaps(o)) return false;
        for (const Box& o : grown)
            if (b.Overlaps(o)) return false;
        grown.push_back(b);
    }
    // A disc of the rim's radius round every covered texel, its edge blended over a texel.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> disc;
    // With a rim of 1.5, a texel at distance 1 weighs 1, a diagonal one about 0.59, and one at
    // distance 2 weighs 0 and is left out.
    for (int dy = -grow; dy <= grow; ++dy)
        for (int dx = -grow; dx <= grow; ++dx)
            if (float weight = std::clamp(rim + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f); weight > 0) disc.push_back({dx, dy, weight});
    // Read from a copy: texels already grown would otherwise feed the next ones and the rim would
    // keep spreading.
    const std::vector<unsigned char> source(atlas.TexPixelsAlpha8, atlas.TexPixelsAlpha8 + size_t(w) * size_t(h));
    for (size_t i = 0; i < grown.size(); ++i) {
        const Box& b = grown[i];
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                float a = 0;
                for (const Tap& t : disc) {
                    const int sx = x + t.dx, sy = y + t.dy;
                    if (sx < b.x0 || sy < b.y0 || sx >= b.x1 || sy >= b.y1) continue;
                    a = std::max(a, t.weight * float(source[size_t(sy) * size_t(w) + size_t(sx)]));
                }
                atlas.TexPixelsAlpha8[size_t(y) * size_t(w) + size_t(x)] = (unsigned char)std::lround(a);
            }
        // The two lists run in step, since a glyph whose box is refused ends the whole call.
        ImFontGlyph& g = *glyphs[i];
        // The quad gains as many pixels as its box gained texels, so the letter inside keeps its
        // size.
        g.X0 -= float(grow), g.Y0 -= float(grow), g.X1 += float(grow), g.Y1 += float(grow);
        g.U0 = float(b.x0) / float(w), g.V0 = float(b.y0) / float(h), g.U1 = float(b.x1) / float(w), g.V1 = float(b.y1) / float(h);
    }
    return true;
}

}  // namespace engine
