/*
 * Draws the interface's sprites as vector shapes, choosing the picture from words in the sprite's
 * name. Paint reduces the quad to a centre and a radius, walks a chain of name tests, and passes
 * the chosen drawing on with its bounds. The icon functions share one signature of list, centre,
 * radius and alpha, so the same code draws straight to the screen or into the atlas at another
 * size. Names that match nothing become a Plate, the rounded panel or bar that can also be partly
 * filled. A null atlas means that everything is drawn live.
 */
#include "engine/ui/draw/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/draw/SpriteAtlas.h"
#include "engine/ui/draw/UiStyle.h"

namespace engine {

namespace {
// The conversion clamps each channel to 0..1, so tints brighter than 1 can be passed in.
ImU32 Colour(Vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 Im(Vec2 p) { return {p.x, p.y}; }
// Matches `word` anywhere in the name, whatever the name's case. The word itself must be in lower
// case, since only the name is lowered.
bool Has(const std::string& s, const char* word)
{
    std::string lower(s);
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// A point at (u, v) in the quad, u across from left to right, v up from the bottom.
Vec2 At(const std::array<Vec2, 4>& q, float u, float v)
{
    // The corners run bottom left, top left, top right, bottom right. Mixing along both edges
    // keeps the point right on a tilted quad too.
    Vec2 bottom = glm::mix(q[0], q[3], u), top = glm::mix(q[1], q[2], u);
    return glm::mix(bottom, top, v);
}

bool AxisAligned(const std::array<Vec2, 4>& q)
{
    // Edges may be off by less than half a unit, so small rounding errors in the layout don't cost
    // a panel its round corners.
    return std::fabs(q[0].x - q[1].x) < 0.5f && std::fabs(q[2].x - q[3].x) < 0.5f && std::fabs(q[1].y - q[2].y) < 0.5f;
}

// Fills the share `fill` of the quad with `c`: as a pie for Radial, and from left to right for any
// other method. Nothing is drawn at zero or below, and a radial fill of 1 or more is drawn as a
// whole plate.
void Plate(ImDrawList& dl, SpriteAtlas* atlas, const std::array<Vec2, 4>& q, ImU32 c, float fill, Image::FillMethod method)
{
    if (fill <= 0) return;
    if (method == Image::FillMethod::Radial && fill < 1) {
        // Clockwise from the top, as a pie over the quad.
        const int steps = std::max(3, int(48 * fill));
        dl.PathLineTo(Im(At(q, 0.5f, 0.5f)));
        for (int i = 0; i <= steps; ++i) {
            // The angle starts at the top, where u is 0.5 and v is 1, and a quarter turn reaches
            // the right edge at u 1 and v 0.5. The sine and cosine are scaled to the quad, so a
            // wide quad gives an ellipse.
            float a = 2 * Math::Pi * fill * float(i) / float(steps);
            dl.PathLineTo(Im(At(q, 0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a))));
        }
        dl.PathFillConvex(c);
        return;
    }
    const float f = std::min(fill, 1.0f);
    if (AxisAligned(q)) {
        // Screen y grows downwards, so the top left is q[1] and the bottom is q[0].y. A quad 200
        // wide at a fill of 0.25 ends 50 from its left edge. The rounding is taken from the whole
        // quad instead, so the corners keep their shape as a bar grows.
        ImVec2 lo(q[1].x, q[1].y), hi(q[1].x + (q[2].x - q[1].x) * f, q[0].y);
        // Round corners in proportion, up to a cap: a panel that fills the screen keeps square-ish corners.
        float rounding = std::min(std::min(std::fabs(q[2].x - q[1].x), std::fabs(q[0].y - q[1].y)) * 0.18f, 22.0f);
        // Whole panels and cards stand off the floor on a shadow; bars that fill do not.
        const float alpha = float((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
        // Faint plates and those less than 24 high go without a shadow as well.
        const bool shadow = fill >= 1 && alpha >= 0.5f && hi.y - lo.y >= 24;
        const ImVec2 size(hi.x - lo.x, hi.y - lo.y);
        // Copies all it needs, and takes its corner and scale as arguments: 1 for a live drawing,
        // pixels per point in the atlas. The last argument goes unused because `c` already carries
        // the opacity.
        const auto plate = [=](ImDrawList& l, ImVec2 at, float scale, float) {
            const ImVec2 far(at.x + size.x * scale, at.y + size.y * scale);
            if (shadow) UiStyle::Shadow(l, at, far, rounding * scale, alpha);
            l.AddRectFilled(at, far, c, rounding * scale);
        };
        if (!atlas) {
            plate(dl, lo, 1, 1);
            return;
        }
        // Kept whole, its shadow and all: one layer to fill instead of two.
        char key[64];
        // Holds all that the drawing depends on apart from its place. Anything new that changes
        // how a plate looks must go in here too, or an old picture would be shown for it.
        std::snprintf(key, sizeof key, "plate %08x %.2f %.2f %.2f %d", unsigned(c), size.x, size.y, rounding, int(shadow));
        const float drop = shadow ? UiStyle::ShadowDrop(size.y) : 0;
        // The margins make room for the shadow, mostly below: a drop of 8 gives 3 at the sides, 1
        // above and 11 below. The fade passed is 1, as the colour has its own alpha.
        atlas->DrawAsIs(dl, key, lo, size, ImVec2(drop * 0.25f + 1, 1), ImVec2(drop * 0.25f + 1, drop * 1.25f + 1), 1, plate);
        return;
    }
    // A tilted quad is cut at the same share of its top and bottom edges, and goes without
    // rounding, shadow or atlas.
    dl.AddQuadFilled(Im(q[0]), Im(q[1]), Im(At(q, f, 1)), Im(At(q, f, 0)), c);
}

void Strike(ImDrawList& dl, ImVec2 lo, ImVec2 hi, float w)
{
    // The dark line goes first and is 1.8 times as wide, leaving a rim of 0.4 w on either side of
    // the red one.
    dl.AddLine(ImVec2(lo.x, hi.y), ImVec2(hi.x, lo.y), IM_COL32(20, 20, 20, 255), w * 1.8f);
    dl.AddLine(ImVec2(lo.x, hi.y), ImVec2(hi.x, lo.y), IM_COL32(235, 70, 60, 255), w);
}

// Unlike Colour this doesn't clamp: `alpha` must lie in 0..1, or the byte would overflow.
ImU32 Rgba(int r, int g, int b, float alpha) { return IM_COL32(r, g, b, int(255 * alpha)); }

// A round white badge under a sign's icon, so it reads as a picture from across the floor.
// Circles take as many sides as their size needs (ImGui's own count): a far sign is a
// handful of triangles, which a software rasteriser sets up one by one.
void Badge(ImDrawList& dl, ImVec2 c, float r, float alpha)
{
    // The shadow reaches 1.12 radii below the centre, which is why kBadgeHi goes further down than
    // to the side. Small badges do without it.
    if (r >= 12) dl.AddCircleFilled(ImVec2(c.x, c.y + r * 0.12f), r, Rgba(0, 0, 0, alpha * 0.3f), 0);
    dl.AddCircleFilled(c, r, Rgba(250, 248, 240, alpha), 0);
    dl.AddCircle(c, r, Rgba(22, 26, 36, alpha), 0, std::max(1.0f, r * 0.1f));
}

// A horseshoe magnet, red with steel tips: where scrap is picked up.
void Magnet(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const float w = r * 0.34f, bend = r * 0.42f;
    const ImVec2 o(c.x, c.y + r * 0.05f);
    // With y downwards, the angles from 0 to Pi trace the lower half of the circle, so the
    // horseshoe opens upwards.
    dl.PathArcTo(o, bend, 0, Math::Pi, 0);
    // The same arc is stroked twice: this dark one is wider by 0.12 r, so 0.06 r of it shows on
    // each side of the red.
    dl.PathStroke(Rgba(22, 26, 36, a), 0, w + r * 0.12f);
    dl.PathArcTo(o, bend, 0, Math::Pi, 0);
    dl.PathStroke(Rgba(226, 58, 52, a), 0, w);
    for (float side : {-1.0f, 1.0f}) {
        const float x = o.x + side * bend;
        dl.AddRectFilled(ImVec2(x - w * 0.5f, o.y - r * 0.62f), ImVec2(x + w * 0.5f, o.y), Rgba(226, 58, 52, a));
        // The steel covers the top 0.12 r of the red leg and stands above it, so it has to come
        // after the leg.
        dl.AddRectFilled(ImVec2(x - w * 0.5f, o.y - r * 0.78f), ImVec2(x + w * 0.5f, o.y - r * 0.5f), Rgba(200, 206, 214, a));
        dl.AddRect(ImVec2(x - w * 0.5f, o.y - r * 0.78f), ImVec2(x + w * 0.5f, o.y), Rgba(22, 26, 36, a), 0, 0, r * 0.06f);
    }
}

// A saw blade: a toothed disc round a hub.
void Saw(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const int teeth = 10;
    for (int i = 0; i < teeth; ++i) {
        // Ten teeth take 36 degrees each. The tip shares its angle with the first base corner
        // instead of sitting midway, which slants every tooth the same way.
        const float t0 = 2 * Math::Pi * float(i) / teeth, t1 = t0 + 2 * Math::Pi / teeth;
        const ImVec2 base0(c.x + std::cos(t0) * r * 0.62f, c.y + std::sin(t0) * r * 0.62f);
        const ImVec2 base1(c.x + std::cos(t1) * r * 0.62f, c.y + std::sin(t1) * r * 0.62f);
        const ImVec2 tip(c.x + std::cos(t0) * r * 0.88f, c.y + std::sin(t0) * r * 0.88f);
        dl.AddTriangleFilled(base0, tip, base1, Rgba(120, 130, 146, a));
    }
    // At 0.64 r the disc overlaps the teeth's bases at 0.62 r, so no gap shows between them.
    dl.AddCircleFilled(c, r * 0.64f, Rgba(170, 178, 190, a), 0);
    dl.AddCircle(c, r * 0.64f, Rgba(22, 26, 36, a), 0, r * 0.06f);
    dl.AddCircleFilled(c, r * 0.2f, Rgba(255, 164, 36, a), 0);
    dl.AddCircle(c, r * 0.2f, Rgba(22, 26, 36, a), 0, r * 0.05f);
}

// A cardboard crate with its tape: what a grinder turns metal into.
void Crate(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const ImVec2 lo(c.x - r * 0.62f, c.y - r * 0.5f), hi(c.x + r * 0.62f, c.y + r * 0.6f);
    dl.AddRectFilled(lo, hi, Rgba(214, 160, 92, a), r * 0.06f);
    dl.AddRectFilled(ImVec2(lo.x, lo.y), ImVec2(hi.x, lo.y + r * 0.28f), Rgba(236, 186, 116, a), r * 0.06f);
    // The tape goes over both the box and its lighter lid; the dark lines come last so that no
    // fill covers them.
    dl.AddRectFilled(ImVec2(c.x - r * 0.12f, lo.y), ImVec2(c.x + r * 0.12f, hi.y), Rgba(246, 226, 170, a));
    dl.AddRect(lo, hi, Rgba(22, 26, 36, a), r * 0.06f, 0, r * 0.08f);
    dl.AddLine(ImVec2(lo.x, lo.y + r * 0.28f), ImVec2(hi.x, lo.y + r * 0.28f), Rgba(22, 26, 36, a), r * 0.05f);
}

// A paint barrel, blue with steel hoops and a lid.
void Drum(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const ImVec2 lo(c.x - r * 0.5f, c.y - r * 0.62f), hi(c.x + r * 0.5f, c.y + r * 0.66f);
    dl.AddRectFilled(lo, hi, Rgba(52, 120, 220, a), r * 0.22f);
    // Offsets of the hoops' middles from the centre, in radii; each hoop is 0.1 r high.
    for (float y : {-0.28f, 0.32f})
        dl.AddRectFilled(ImVec2(lo.x, c.y + r * y - r * 0.05f), ImVec2(hi.x, c.y + r * y + r * 0.05f), Rgba(190, 198, 210, a));
    dl.AddRect(lo, hi, Rgba(22, 26, 36, a), r * 0.22f, 0, r * 0.08f);
    dl.AddCircleFilled(ImVec2(c.x + r * 0.18f, c.y - r * 0.02f), r * 0.1f, Rgba(255, 164, 36, a), 0);
}

// A lift: an arrow up over a platform.
void Lift(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const ImU32 ink = Rgba(22, 26, 36, a), green = Rgba(76, 196, 108, a);
    dl.AddRectFilled(ImVec2(c.x - r * 0.66f, c.y + r * 0.42f), ImVec2(c.x + r * 0.66f, c.y + r * 0.62f), Rgba(90, 100, 118, a), r * 0.05f);
    const ImVec2 t0(c.x, c.y - r * 0.7f), t1(c.x - r * 0.5f, c.y - r * 0.1f), t2(c.x + r * 0.5f, c.y - r * 0.1f);
    // The shaft starts 0.05 r above the base of the head, so the two green shapes join without a
    // seam. Its outline further down starts at the head's base instead.
    dl.AddRectFilled(ImVec2(c.x - r * 0.18f, c.y - r * 0.15f), ImVec2(c.x + r * 0.18f, c.y + r * 0.34f), green);
    dl.AddTriangleFilled(t0, t1, t2, green);
    dl.AddTriangle(t0, t1, t2, ink, r * 0.06f);
    dl.AddRect(ImVec2(c.x - r * 0.18f, c.y - r * 0.1f), ImVec2(c.x + r * 0.18f, c.y + r * 0.34f), ink, 0, 0, r * 0.06f);
}

// A little car from the side: where cars are built.
void Car(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const ImU32 ink = Rgba(22, 26, 36, a), body = Rgba(226, 58, 52, a);
    // Cabin, window, body, then wheels: the body covers the cabin's lower edge, and the wheels
    // cover the body's.
    dl.AddRectFilled(ImVec2(c.x - r * 0.34f, c.y - r * 0.44f), ImVec2(c.x + r * 0.3f, c.y), body, r * 0.16f);
    dl.AddRectFilled(ImVec2(c.x - r * 0.24f, c.y - r * 0.34f), ImVec2(c.x + r * 0.2f, c.y - r * 0.04f), Rgba(170, 220, 250, a), r * 0.08f);
    dl.AddRectFilled(ImVec2(c.x - r * 0.78f, c.y - r * 0.08f), ImVec2(c.x + r * 0.78f, c.y + r * 0.3f), body, r * 0.12f);
    dl.AddRect(ImVec2(c.x - r * 0.78f, c.y - r * 0.08f), ImVec2(c.x + r * 0.78f, c.y + r * 0.3f), ink, r * 0.12f, 0, r * 0.06f);
    for (float x : {-0.44f, 0.44f}) {
        dl.AddCircleFilled(ImVec2(c.x + r * x, c.y + r * 0.32f), r * 0.19f, ink, 0);
        dl.AddCircleFilled(ImVec2(c.x + r * x, c.y + r * 0.32f), r * 0.08f, Rgba(200, 206, 214, a), 0);
    }
}

// A gold coin with a raised rim and the money sign: the game's currency.
void Coin(ImDrawList& dl, ImVec2 c, float r, float a)
{
    // A darker disc set 0.1 r lower shows as a crescent under the face and gives the coin its
    // thickness.
    dl.AddCircleFilled(ImVec2(c.x, c.y + r * 0.1f), r, Rgba(176, 118, 20, a), 0);
    dl.AddCircleFilled(c, r, Rgba(255, 206, 64, a), 0);
    dl.AddCircle(c, r * 0.74f, Rgba(214, 150, 30, a), 0, std::max(1.0f, r * 0.1f));
    dl.AddCircle(c, r, Rgba(22, 26, 36, a), 0, std::max(1.0f, r * 0.1f));
    const float s = r * 1.1f;
    // The sign is measured in the font in use, so it stays centred whatever that font's
    // proportions are.
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(s, 1e9f, 0, "$");
    dl.AddText(ImGui::GetFont(), s, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f), Rgba(150, 96, 10, a), "$");
}

// A pointing hand, index finger up with the other fingers curled and the thumb tucked;
// the fingertip is 0.85 radii above the centre.
void PointingHand(ImDrawList& dl, ImVec2 c, float r, float a)
{
    const ImVec2 tip(c.x, c.y - r * 0.85f);
    const ImU32 skin = Rgba(255, 214, 176, a), shade = Rgba(236, 178, 140, a), ink = Rgba(22, 26, 36, a);
    const float line = std::max(1.2f, r * 0.06f);
    const float fw = r * 0.26f;   // a finger's width
    // The finger runs on to 0.1 r below the centre, well past the palm's top edge, so that it
    // looks joined on when it's painted over the palm.
    const ImVec2 fingerLo(c.x - fw * 0.5f, tip.y), fingerHi(c.x + fw * 0.5f, c.y + r * 0.1f);
    const ImVec2 palmLo(c.x - r * 0.34f, c.y - r * 0.12f), palmHi(c.x + r * 0.44f, c.y + r * 0.62f);
    // The cuff, the palm, the curled fingers beside the pointing one, then the finger itself.
    dl.AddRectFilled(ImVec2(palmLo.x + r * 0.04f, palmHi.y - r * 0.04f), ImVec2(palmHi.x - r * 0.04f, palmHi.y + r * 0.3f),
                     Rgba(66, 130, 230, a), r * 0.06f);
    // Each part is outlined before the next one is filled, so later parts hide the lines they
    // overlap and the hand reads in layers.
    dl.AddRect(ImVec2(palmLo.x + r * 0.04f, palmHi.y - r * 0.04f), ImVec2(palmHi.x - r * 0.04f, palmHi.y + r * 0.3f), ink, r * 0.06f, 0,
               line);
    dl.AddRectFilled(palmLo, palmHi, skin, r * 0.2f);
    dl.AddRect(palmLo, palmHi, ink, r * 0.2f, 0, line);
    for (int k = 0; k < 3; ++k) {
        const float x = c.x + fw * 0.5f + fw * (float(k) + 0.5f) * 0.95f;
        // The limit holds a knuckle inside the palm's right edge, at most about 0.32 r from the
        // centre.
        const ImVec2 knuckle(std::min(x, palmHi.x - fw * 0.45f), palmLo.y + r * 0.12f);
        dl.AddCircleFilled(knuckle, fw * 0.55f, shade, 0);
        dl.AddCircle(knuckle, fw * 0.55f, ink, 0, line);
    }
    // The thumb, folded across the front of the palm.
    dl.AddRectFilled(ImVec2(palmLo.x - r * 0.08f, c.y + r * 0.16f), ImVec2(c.x + r * 0.16f, c.y + r * 0.36f), shade, r * 0.1f);
    dl.AddRect(ImVec2(palmLo.x - r * 0.08f, c.y + r * 0.16f), ImVec2(c.x + r * 0.16f, c.y + r * 0.36f), ink, r * 0.1f, 0, line);
    // Painted last so that it lies over the palm, the knuckles and the thumb.
    dl.AddRectFilled(fingerLo, fingerHi, skin, fw * 0.5f);
    dl.AddRect(fingerLo, fingerHi, ink, fw * 0.5f, 0, line);
    dl.AddLine(ImVec2(c.x - fw * 0.3f, fingerLo.y + fw * 0.5f), ImVec2(c.x + fw * 0.3f, fingerLo.y + fw * 0.5f), shade, line);
}

// How far round each kind of icon reaches from its centre, in radii.
const ImVec2 kRoundLo(-1.1f, -1.1f), kRoundHi(1.1f, 1.1f);
const ImVec2 kBadgeLo(-1.08f, -1.08f), kBadgeHi(1.08f, 1.16f);   // its shadow falls below
// The fingertip reaches 0.85 radii up and the cuff 0.92 down, and the rest is for line width.
// Bounds have to cover the whole drawing: in the atlas, what lies outside is missing from the quad
// and can spill into a neighbouring cell.
const ImVec2 kHandLo(-0.52f, -0.94f), kHandHi(0.54f, 0.98f);
}  // namespace

// Measures the quad, sets up the helpers that send a drawing to the atlas or the list, then picks
// the drawing by name. `fill` and `method` matter only for names that end up as a plain plate.
void SpritePainter::Paint(ImDrawList& dl, SpriteAtlas* atlas, const std::string& sprite, const std::array<Vec2, 4>& q, Vec4 colour,
                          float fill, Image::FillMethod method)
{
    const ImU32 tint = Colour(colour);
    float minX = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), maxX = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float minY = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), maxY = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    const ImVec2 centre((minX + maxX) * 0.5f, (minY + maxY) * 0.5f);
    // Half the shorter side, so an icon in a quad of 80 by 50 gets a radius of 25 and stays round.
    const float radius = std::min(maxX - minX, maxY - minY) * 0.5f;
    // Drops quads no more than one unit across on either axis, empty ones included, so later
    // divisions by a radius are sound.
    if (radius <= 0.5f) return;
    const Vec3 rgb(colour);
    // An icon is the same picture whatever its place and fade, so the atlas keeps one per
    // sprite, tint and size; drawn at `alpha` 1 there and faded as a whole.
    const auto part = [&](const char* what, const SpriteAtlas::Drawing& draw, ImVec2 c, float r, ImVec2 lo, ImVec2 hi, float alpha) {
        if (!atlas) {
            draw(dl, c, r, alpha);
            return;
        }
        char key[128];
        // `what` keeps several parts of one sprite apart. The tint is written opaque, so a fading
        // icon keeps its key. The buffer holds 127 characters, so names must be short enough for
        // the tint to fit.
        std::snprintf(key, sizeof key, "%s%s#%08x", sprite.c_str(), what, unsigned(Colour(Vec4(rgb, 1))));
        atlas->Draw(dl, key, c, r, lo, hi, alpha, draw);
    };
    const auto at = [&](const SpriteAtlas::Drawing& draw, ImVec2 c, ImVec2 lo, ImVec2 hi) { part("", draw, c, radius, lo, hi, colour.a); };
    const auto icon = [&](const SpriteAtlas::Drawing& draw) { at(draw, centre, kRoundLo, kRoundHi); };

    // The first match wins, so order matters: "badge barrel" must meet the badge test before the
    // one for barrels. Words match inside longer ones as well.
    if ((Has(sprite, "stick") && Has(sprite, "background")) || Has(sprite, "ring")) {
        icon([rgb](ImDrawList& l, ImVec2 c, float r, float a) {
            const float w = std::max(1.5f, r * 0.12f);
            l.AddCircleFilled(c, r, Colour(Vec4(rgb * 0.2f, 0.25f * a)), 40);
            // Drawn in by half its width, so that the line's outer edge lies on the radius.
            l.AddCircle(c, r - w * 0.5f, Colour(Vec4(rgb, 0.8f * a)), 40, w);
        });
    } else if ((Has(sprite, "stick") && Has(sprite, "handle")) || Has(sprite, "knob") || Has(sprite, "circle")) {
        icon([rgb](ImDrawList& l, ImVec2 c, float r, float a) {
            const float w = std::max(1.5f, r * 0.12f);
            l.AddCircleFilled(c, r, Colour(Vec4(rgb, 0.9f * a)), 32);
            l.AddCircle(c, r, IM_COL32(40, 44, 52, int(255 * a)), 32, w * 0.5f);
        });
    } else if (Has(sprite, "settings") || Has(sprite, "gear")) {
        icon([](ImDrawList& l, ImVec2 c, float r, float a) {
            l.AddCircleFilled(c, r, Colour(Vec4(0.2f, 0.24f, 0.3f, 0.85f * a)), 32);
            // Eight thick spokes, 45 degrees apart, make the teeth; the disc drawn next hides
            // their inner ends.
            for (int i = 0; i < 8; ++i) {
                float t = Math::Pi * 2 * float(i) / 8;
                ImVec2 d(std::cos(t), std::sin(t));
                l.AddLine(ImVec2(c.x + d.x * r * 0.3f, c.y + d.y * r * 0.3f), ImVec2(c.x + d.x * r * 0.72f, c.y + d.y * r * 0.72f),
                          Rgba(250, 250, 250, a), r * 0.2f);
            }
            l.AddCircleFilled(c, r * 0.5f, Rgba(250, 250, 250, a), 24);
            l.AddCircleFilled(c, r * 0.22f, Colour(Vec4(0.2f, 0.24f, 0.3f, a)), 16);
        });
    } else if (Has(sprite, "sound")) {
        // The name is part of the atlas key, so the on and off pictures get cells of their own.
        const bool off = Has(sprite, "off");
        icon([off](ImDrawList& l, ImVec2 c, float r, float a) {
            const ImU32 light = Rgba(250, 250, 250, a);
            const float w = std::max(1.5f, r * 0.12f), s = r * 0.5f;
            l.AddCircleFilled(c, r, Colour(Vec4(0.2f, 0.24f, 0.3f, 0.85f * a)), 32);
            l.AddRectFilled(ImVec2(c.x - s, c.y - s * 0.4f), ImVec2(c.x - s * 0.4f, c.y + s * 0.4f), light);
            // The cone's point lies inside the little box on its left and its wide side faces the
            // waves.
            l.AddTriangleFilled(ImVec2(c.x - s * 0.5f, c.y), ImVec2(c.x + s * 0.2f, c.y - s), ImVec2(c.x + s * 0.2f, c.y + s), light);
            if (off) {
                Strike(l, ImVec2(c.x - s, c.y - s), ImVec2(c.x + s, c.y + s), w);
            } else {
                // Two arcs of about 40 degrees either way from the right, at 0.45 and 0.65 of the
                // radius.
                l.PathArcTo(c, s * 0.9f, -0.7f, 0.7f, 10);
                l.PathStroke(light, 0, w * 0.7f);
                l.PathArcTo(c, s * 1.3f, -0.7f, 0.7f, 10);
                l.PathStroke(light, 0, w * 0.7f);
            }
        });
    } else if (Has(sprite, "haptic") || Has(sprite, "vibrat")) {
        const bool off = Has(sprite, "off");
        icon([off](ImDrawList& l, ImVec2 c, float r, float a) {
            const ImU32 light = Rgba(250, 250, 250, a);
            const float w = std::max(1.5f, r * 0.12f), s = r * 0.5f;
            l.AddCircleFilled(c, r, Colour(Vec4(0.2f, 0.24f, 0.3f, 0.85f * a)), 32);
            l.AddRect(ImVec2(c.x - s * 0.45f, c.y - s), ImVec2(c.x + s * 0.45f, c.y + s), light, s * 0.15f, 0, w * 0.7f);
            if (off) {
                Strike(l, ImVec2(c.x - s, c.y - s), ImVec2(c.x + s, c.y + s), w);
            } else {
                // Three strokes a side zigzag downwards, and `side` mirrors them for the left.
                for (float side : {-1.0f, 1.0f}) {
                    float x = c.x + side * s * 0.8f;
                    l.AddLine(ImVec2(x, c.y - s * 0.6f), ImVec2(x + side * s * 0.2f, c.y - s * 0.2f), light, w * 0.6f);
                    l.AddLine(ImVec2(x + side * s * 0.2f, c.y - s * 0.2f), ImVec2(x, c.y + s * 0.2f), light, w * 0.6f);
                    l.AddLine(ImVec2(x, c.y + s * 0.2f), ImVec2(x + side * s * 0.2f, c.y + s * 0.6f), light, w * 0.6f);
                }
            }
        });
    } else if (Has(sprite, "badge")) {
        // A sign's icon on its badge: "badge magnet", "badge saw", "badge box", ...
        using Picture = void (*)(ImDrawList&, ImVec2, float, float);
        // The first word found decides, and a badge that names none of these shows the coin.
        Picture picture = Has(sprite, "magnet") ? Magnet
                          : Has(sprite, "saw")  ? Saw
                          : Has(sprite, "barrel") ? Drum
                          : Has(sprite, "box")  ? Crate
                          : Has(sprite, "lift") ? Lift
                          : Has(sprite, "car")  ? Car
                                                : Coin;
        at(
            [picture](ImDrawList& l, ImVec2 c, float r, float a) {
                Badge(l, c, r, a);
                if (r >= 7) picture(l, c, r * 0.78f, a);   // too far to make out: the badge alone
            },
            centre, kBadgeLo, kBadgeHi);
    } else if (Has(sprite, "hand")) {
        // It dips as it taps (the interface's own clock, so it also taps while paused).
        const float t = float(std::fmod(ImGui::GetTime(), 1.2) / 1.2);
        // The dip takes the first quarter of the cycle, 0.3 seconds: half a sine wave, deepest at
        // t = 0.125 and back to 0 at 0.25.
        const float press = t < 0.25f ? std::sin(t / 0.25f * Math::Pi) : 0.0f;
        // A ring spreads from the fingertip with every tap, over a glow under the fingertip.
        const ImVec2 tip(centre.x, centre.y - radius * 0.85f);
        if (t > 0.15f && t < 0.85f) {
            const float k = (t - 0.15f) / 0.7f;
            // The radius grows from 0.2 to 0.75 of the icon's while the line thins from 0.096 to
            // 0.016 of it.
            const float ring = radius * (0.2f + 0.55f * k), width = radius * 0.08f * (1.2f - k);
            // Its line thins as it grows: kept in 64ths of its radius.
            const float share = std::max(1.0f, std::round(width / ring * 64)) / 64;
            char what[32];
            // The share is in the key because it changes the picture. Halfway, 0.056 / 0.475 is
            // rounded to 8/64 and gives " ring 0.125".
            std::snprintf(what, sizeof what, " ring %g", share);
            const auto circle = [share](ImDrawList& l, ImVec2 c, float r, float a) { l.AddCircle(c, r, Rgba(255, 255, 255, a), 0, r * share); };
            // The line is centred on the circle, so half its width lies outside; 0.05 more is
            // spare.
            const float reach = 1.05f + share * 0.5f;
            part(what, circle, tip, ring, ImVec2(-reach, -reach), ImVec2(reach, reach), colour.a * (1 - k));
        }
        const auto glow = [](ImDrawList& l, ImVec2 c, float r, float a) { l.AddCircleFilled(c, r, Rgba(255, 230, 60, a * 0.9f), 0); };
        // The ring and the glow stay at the resting fingertip and are drawn before the hand, which
        // moves over them.
        part(" glow", glow, tip, radius * 0.14f, kRoundLo, kRoundHi, colour.a);
        // The dip shifts only the centre, by up to 0.12 radii, so the hand's key and size stay the
        // same throughout.
        at(PointingHand, ImVec2(centre.x, centre.y + radius * 0.12f * press), kHandLo, kHandHi);
    } else if (Has(sprite, "arrow")) {
        // Points down, at what lies below it.
        icon([rgb](ImDrawList& l, ImVec2 c, float r, float a) {
            const ImU32 t = Colour(Vec4(rgb, a));
            const float w = std::max(1.5f, r * 0.12f);
            // The shaft runs 0.05 r into the head to hide the join.
            l.AddRectFilled(ImVec2(c.x - r * 0.25f, c.y - r), ImVec2(c.x + r * 0.25f, c.y + r * 0.05f), t);
            l.AddTriangleFilled(ImVec2(c.x - r * 0.7f, c.y), ImVec2(c.x + r * 0.7f, c.y), ImVec2(c.x, c.y + r), t);
            l.AddTriangle(ImVec2(c.x - r * 0.7f, c.y), ImVec2(c.x + r * 0.7f, c.y), ImVec2(c.x, c.y + r), IM_COL32(40, 44, 52, int(255 * a)), w * 0.4f);
        });
    } else if (Has(sprite, "coin")) {
        // The coin's lower edge reaches 1.1 radii down, so it takes the badge's deeper bounds.
        at(Coin, centre, kBadgeLo, kBadgeHi);
    } else if (Has(sprite, "money") || Has(sprite, "cash") || Has(sprite, "bill")) {
        icon([](ImDrawList& l, ImVec2 c, float r, float a) {
            const float w = std::max(1.5f, r * 0.12f);
            ImVec2 blo(c.x - r, c.y - r * 0.55f), bhi(c.x + r, c.y + r * 0.55f);
            l.AddRectFilled(blo, bhi, IM_COL32(70, 170, 80, int(255 * a)), r * 0.12f);
            l.AddRect(blo, bhi, IM_COL32(30, 90, 40, int(255 * a)), r * 0.12f, 0, w * 0.5f);
            l.AddCircleFilled(c, r * 0.36f, IM_COL32(40, 120, 50, int(255 * a)), 20);
            // A null font means ImGui's current one. The sign is placed by fixed shares of the
            // radius, not measured as on the coin.
            l.AddText(nullptr, r * 0.6f, ImVec2(c.x - r * 0.17f, c.y - r * 0.32f), Rgba(250, 250, 250, a), "$");
        });
    } else if (Has(sprite, "barrel")) {
        icon(Drum);
    } else if (Has(sprite, "box")) {
        icon(Crate);
    } else if (Has(sprite, "lock")) {
        icon([rgb](ImDrawList& l, ImVec2 c, float r, float a) {
            const ImU32 t = Colour(Vec4(rgb, a));
            l.AddRectFilled(ImVec2(c.x - r * 0.6f, c.y - r * 0.05f), ImVec2(c.x + r * 0.6f, c.y + r * 0.8f), t, r * 0.1f);
            // From Pi to 2 Pi is the upper half on screen: the shackle, whose ends meet the top of
            // the body.
            l.PathArcTo(ImVec2(c.x, c.y - r * 0.05f), r * 0.4f, Math::Pi, 2 * Math::Pi, 12);
            l.PathStroke(t, 0, std::max(1.5f, r * 0.12f));
        });
    } else if (Has(sprite, "video") || Has(sprite, "reward") || Has(sprite, "play")) {
        // The plate is always whole here, and it must come before the triangle that lies on it.
        Plate(dl, atlas, q, tint, 1, Image::FillMethod::Horizontal);
        const float r = radius;
        // The point reaches further right than the back does left, which balances the triangle by
        // eye.
        dl.AddTriangleFilled(ImVec2(centre.x - r * 0.35f, centre.y - r * 0.45f), ImVec2(centre.x - r * 0.35f, centre.y + r * 0.45f),
                             ImVec2(centre.x + r * 0.5f, centre.y), IM_COL32(250, 250, 250, int(255 * colour.a)));
    } else if (Has(sprite, "screen")) {
        dl.AddRectFilled(ImVec2(minX, minY), ImVec2(maxX, maxY), tint);   // edge to edge, no rounding
    } else {
        Plate(dl, atlas, q, tint, fill, method);
    }
}

}  // namespace engine
