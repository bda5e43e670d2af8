#include "engine/ui/draw/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
ImU32 Colour(Vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 Im(Vec2 p) { return {p.x, p.y}; }
bool Has(const std::string& s, const char* word)
{
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// A point at (u, v) in the quad, u across from left to right, v up from the bottom.
Vec2 At(const std::array<Vec2, 4>& q, float u, float v)
{
    Vec2 bottom = glm::mix(q[0], q[3], u), top = glm::mix(q[1], q[2], u);
    return glm::mix(bottom, top, v);
}

bool AxisAligned(const std::array<Vec2, 4>& q)
{
    return std::fabs(q[0].x - q[1].x) < 0.5f && std::fabs(q[2].x - q[3].x) < 0.5f && std::fabs(q[1].y - q[2].y) < 0.5f;
}

void Plate(ImDrawList& dl, const std::array<Vec2, 4>& q, ImU32 c, float fill, Image::FillMethod method)
{
    if (fill <= 0) return;
    if (method == Image::FillMethod::Radial && fill < 1) {
        // Clockwise from the top, as a pie over the quad.
        const int steps = std::max(3, int(48 * fill));
        dl.PathLineTo(Im(At(q, 0.5f, 0.5f)));
        for (int i = 0; i <= steps; ++i) {
            float a = 2 * Math::Pi * fill * float(i) / float(steps);
            dl.PathLineTo(Im(At(q, 0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a))));
        }
        dl.PathFillConvex(c);
        return;
    }
    const float f = std::min(fill, 1.0f);
    if (AxisAligned(q)) {
        ImVec2 lo(q[1].x, q[1].y), hi(q[1].x + (q[2].x - q[1].x) * f, q[0].y);
        float rounding = std::min(std::fabs(q[2].x - q[1].x), std::fabs(q[0].y - q[1].y)) * 0.18f;
        dl.AddRectFilled(lo, hi, c, rounding);
        return;
    }
    dl.AddQuadFilled(Im(q[0]), Im(q[1]), Im(At(q, f, 1)), Im(At(q, f, 0)), c);
}

void Strike(ImDrawList& dl, ImVec2 lo, ImVec2 hi, float w)
{
    dl.AddLine(ImVec2(lo.x, hi.y), ImVec2(hi.x, lo.y), IM_COL32(20, 20, 20, 255), w * 1.8f);
    dl.AddLine(ImVec2(lo.x, hi.y), ImVec2(hi.x, lo.y), IM_COL32(235, 70, 60, 255), w);
}
}  // namespace

void SpritePainter::Paint(ImDrawList& dl, const std::string& sprite, const std::array<Vec2, 4>& q, Vec4 colour, float fill,
                          Image::FillMethod method)
{
    const ImU32 tint = Colour(colour);
    float minX = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), maxX = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float minY = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), maxY = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    const ImVec2 c((minX + maxX) * 0.5f, (minY + maxY) * 0.5f);
    const float r = std::min(maxX - minX, maxY - minY) * 0.5f;
    if (r <= 0.5f) return;
    const ImU32 ink = IM_COL32(40, 44, 52, int(255 * colour.a));
    const ImU32 light = IM_COL32(250, 250, 250, int(255 * colour.a));
    const float w = std::max(1.5f, r * 0.12f);

    if ((Has(sprite, "stick") && Has(sprite, "background")) || Has(sprite, "ring")) {
        dl.AddCircleFilled(c, r, Colour(Vec4(Vec3(colour) * 0.2f, 0.25f * colour.a)), 40);
        dl.AddCircle(c, r - w * 0.5f, Colour(Vec4(Vec3(colour), 0.8f * colour.a)), 40, w);
    } else if ((Has(sprite, "stick") && Has(sprite, "handle")) || Has(sprite, "knob") || Has(sprite, "circle")) {
        dl.AddCircleFilled(c, r, Colour(Vec4(Vec3(colour), 0.9f * colour.a)), 32);
        dl.AddCircle(c, r, ink, 32, w * 0.5f);
    } else if (Has(sprite, "settings") || Has(sprite, "gear")) {
        dl.AddCircleFilled(c, r, Colour(Vec4(0.2f, 0.24f, 0.3f, 0.85f * colour.a)), 32);
        for (int i = 0; i < 8; ++i) {
            float a = Math::Pi * 2 * float(i) / 8;
            ImVec2 d(std::cos(a), std::sin(a));
            dl.AddLine(ImVec2(c.x + d.x * r * 0.3f, c.y + d.y * r * 0.3f), ImVec2(c.x + d.x * r * 0.72f, c.y + d.y * r * 0.72f), light, r * 0.2f);
        }
        dl.AddCircleFilled(c, r * 0.5f, light, 24);
        dl.AddCircleFilled(c, r * 0.22f, Colour(Vec4(0.2f, 0.24f, 0.3f, colour.a)), 16);
    } else if (Has(sprite, "sound")) {
        dl.AddCircleFilled(c, r, Colour(Vec4(0.2f, 0.24f, 0.3f, 0.85f * colour.a)), 32);
        const float s = r * 0.5f;
        dl.AddRectFilled(ImVec2(c.x - s, c.y - s * 0.4f), ImVec2(c.x - s * 0.4f, c.y + s * 0.4f), light);
        dl.AddTriangleFilled(ImVec2(c.x - s * 0.5f, c.y), ImVec2(c.x + s * 0.2f, c.y - s), ImVec2(c.x + s * 0.2f, c.y + s), light);
        if (Has(sprite, "off")) {
            Strike(dl, ImVec2(c.x - s, c.y - s), ImVec2(c.x + s, c.y + s), w);
        } else {
            dl.PathArcTo(c, s * 0.9f, -0.7f, 0.7f, 10);
            dl.PathStroke(light, 0, w * 0.7f);
            dl.PathArcTo(c, s * 1.3f, -0.7f, 0.7f, 10);
            dl.PathStroke(light, 0, w * 0.7f);
        }
    } else if (Has(sprite, "haptic") || Has(sprite, "vibrat")) {
        dl.AddCircleFilled(c, r, Colour(Vec4(0.2f, 0.24f, 0.3f, 0.85f * colour.a)), 32);
        const float s = r * 0.5f;
        dl.AddRect(ImVec2(c.x - s * 0.45f, c.y - s), ImVec2(c.x + s * 0.45f, c.y + s), light, s * 0.15f, 0, w * 0.7f);
        if (Has(sprite, "off")) {
            Strike(dl, ImVec2(c.x - s, c.y - s), ImVec2(c.x + s, c.y + s), w);
        } else {
            for (float side : {-1.0f, 1.0f}) {
                float x = c.x + side * s * 0.8f;
                dl.AddLine(ImVec2(x, c.y - s * 0.6f), ImVec2(x + side * s * 0.2f, c.y - s * 0.2f), light, w * 0.6f);
                dl.AddLine(ImVec2(x + side * s * 0.2f, c.y - s * 0.2f), ImVec2(x, c.y + s * 0.2f), light, w * 0.6f);
                dl.AddLine(ImVec2(x, c.y + s * 0.2f), ImVec2(x + side * s * 0.2f, c.y + s * 0.6f), light, w * 0.6f);
            }
        }
    } else if (Has(sprite, "hand")) {
        // A pointing hand: the palm below, one finger up to the point it shows.
        const ImU32 skin = Colour(Vec4(1.0f, 0.86f, 0.7f, colour.a));
        dl.AddRectFilled(ImVec2(c.x - r * 0.16f, c.y - r), ImVec2(c.x + r * 0.16f, c.y), skin, r * 0.16f);
        dl.AddRectFilled(ImVec2(c.x - r * 0.5f, c.y - r * 0.2f), ImVec2(c.x + r * 0.55f, c.y + r * 0.8f), skin, r * 0.3f);
        dl.AddRect(ImVec2(c.x - r * 0.5f, c.y - r * 0.2f), ImVec2(c.x + r * 0.55f, c.y + r * 0.8f), ink, r * 0.3f, 0, w * 0.5f);
        dl.AddRect(ImVec2(c.x - r * 0.16f, c.y - r), ImVec2(c.x + r * 0.16f, c.y), ink, r * 0.16f, 0, w * 0.5f);
    } else if (Has(sprite, "arrow")) {
        // Points down, at what lies below it.
        dl.AddRectFilled(ImVec2(c.x - r * 0.25f, c.y - r), ImVec2(c.x + r * 0.25f, c.y + r * 0.05f), tint);
        dl.AddTriangleFilled(ImVec2(c.x - r * 0.7f, c.y), ImVec2(c.x + r * 0.7f, c.y), ImVec2(c.x, c.y + r), tint);
        dl.AddTriangle(ImVec2(c.x - r * 0.7f, c.y), ImVec2(c.x + r * 0.7f, c.y), ImVec2(c.x, c.y + r), ink, w * 0.4f);
    } else if (Has(sprite, "money") || Has(sprite, "cash") || Has(sprite, "bill") || Has(sprite, "coin")) {
        ImVec2 blo(c.x - r, c.y - r * 0.55f), bhi(c.x + r, c.y + r * 0.55f);
        dl.AddRectFilled(blo, bhi, IM_COL32(70, 170, 80, int(255 * colour.a)), r * 0.12f);
        dl.AddRect(blo, bhi, IM_COL32(30, 90, 40, int(255 * colour.a)), r * 0.12f, 0, w * 0.5f);
        dl.AddCircleFilled(c, r * 0.36f, IM_COL32(40, 120, 50, int(255 * colour.a)), 20);
        dl.AddText(nullptr, r * 0.6f, ImVec2(c.x - r * 0.17f, c.y - r * 0.32f), light, "$");
    } else if (Has(sprite, "barrel")) {
        // Round ends and hoops: a barrel, never only a blue box.
        dl.AddRectFilled(ImVec2(c.x - r * 0.6f, c.y - r * 0.8f), ImVec2(c.x + r * 0.6f, c.y + r * 0.8f), tint, r * 0.35f);
        for (float y : {-0.4f, 0.4f}) dl.AddLine(ImVec2(c.x - r * 0.6f, c.y + r * y), ImVec2(c.x + r * 0.6f, c.y + r * y), ink, w * 0.6f);
    } else if (Has(sprite, "box")) {
        dl.AddRectFilled(ImVec2(c.x - r * 0.75f, c.y - r * 0.75f), ImVec2(c.x + r * 0.75f, c.y + r * 0.75f), tint, r * 0.06f);
        dl.AddLine(ImVec2(c.x - r * 0.75f, c.y - r * 0.75f), ImVec2(c.x + r * 0.75f, c.y + r * 0.75f), ink, w * 0.5f);
        dl.AddLine(ImVec2(c.x + r * 0.75f, c.y - r * 0.75f), ImVec2(c.x - r * 0.75f, c.y + r * 0.75f), ink, w * 0.5f);
        dl.AddRect(ImVec2(c.x - r * 0.75f, c.y - r * 0.75f), ImVec2(c.x + r * 0.75f, c.y + r * 0.75f), ink, r * 0.06f, 0, w * 0.6f);
    } else if (Has(sprite, "lock")) {
        dl.AddRectFilled(ImVec2(c.x - r * 0.6f, c.y - r * 0.05f), ImVec2(c.x + r * 0.6f, c.y + r * 0.8f), tint, r * 0.1f);
        dl.PathArcTo(ImVec2(c.x, c.y - r * 0.05f), r * 0.4f, Math::Pi, 2 * Math::Pi, 12);
        dl.PathStroke(tint, 0, w);
    } else if (Has(sprite, "video") || Has(sprite, "reward") || Has(sprite, "play")) {
        Plate(dl, q, tint, 1, Image::FillMethod::Horizontal);
        dl.AddTriangleFilled(ImVec2(c.x - r * 0.35f, c.y - r * 0.45f), ImVec2(c.x - r * 0.35f, c.y + r * 0.45f), ImVec2(c.x + r * 0.5f, c.y),
                             light);
    } else {
        Plate(dl, q, tint, fill, method);
    }
}

}  // namespace engine
