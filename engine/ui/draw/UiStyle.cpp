/*
 * Draws the interface's shadows, panels and outlined labels into ImGui draw lists and dresses
 * ImGui windows to match. Shadow, Panel and OutlinedText draw at once; KeptText and KeptPanel pass
 * the same drawing to the atlas as a callback, under a key built from the look but not the
 * position. BeginCentredPanel settles a scale, pushes the style, begins the window and measures
 * its contents, which bound the scale one frame later. Two things outlive a call: the pair of
 * outline fonts and the measured panel heights.
 */
#include "engine/ui/draw/UiStyle.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/ui/draw/SpriteAtlas.h"

namespace engine {

namespace {
constexpr float kRoom = 0.96f;   // of the window a centred panel may take each way
// Set as a pair: outlinedFont is null whenever outlineFont is, so a match on the first means the
// second can be drawn with.
ImFont* outlinedFont = nullptr;
ImFont* outlineFont = nullptr;
}  // namespace

// One pair is remembered, so a later call replaces the earlier one and a null outline clears both.
// The pointers are kept as they are, so the fonts must live as long as labels are drawn with them.
void UiStyle::UseOutlineFont(ImFont* font, ImFont* outline)
{
    outlinedFont = outline ? font : nullptr;
    outlineFont = outline;
}

void UiStyle::Shadow(ImDrawList& list, ImVec2 min, ImVec2 max, float rounding, float alpha)
{
    // One soft-cornered layer dropped below: a software rasteriser fills every layer again.
    const float drop = ShadowDrop(max.y - min.y);
    // Full alpha ends as 255 * 32 / 100 = 81 of 255. For a panel 100 tall the drop is 6: the layer
    // starts 6 below the top, ends 7.5 below the bottom and sticks out 1.5 on each side.
    const int a = int(std::clamp(alpha, 0.0f, 1.0f) * 255);
    list.AddRectFilled(ImVec2(min.x - drop * 0.25f, min.y + drop), ImVec2(max.x + drop * 0.25f, max.y + drop * 1.25f),
                       IM_COL32(0, 0, 0, a * 32 / 100), rounding + drop * 0.5f);
}

// The clamp takes over below a height of about 33 (always 2) and above about 133 (always 8).
float UiStyle::ShadowDrop(float height) { return std::clamp(height * 0.06f, 2.0f, 8.0f); }

void UiStyle::Panel(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 fill, float rounding)
{
    // Painted in this order so that the fill covers the shadow's middle and the edge lies over the
    // fill.
    Shadow(list, min, max, rounding);
    list.AddRectFilled(min, max, fill, rounding);
    list.AddRect(min, max, PanelEdge, rounding, 0, 1.5f);
}

void UiStyle::OutlinedText(ImDrawList& list, ImFont* font, float size, ImVec2 at, ImU32 colour, const char* text, float outlineAlpha)
{
    // Keeps Ink's colour bits and replaces its alpha, which tops out at 230, so even a full
    // outline is slightly see-through.
    const ImU32 outline = (Ink & 0x00FFFFFFu) | (ImU32(std::clamp(outlineAlpha, 0.0f, 1.0f) * 230) << IM_COL32_A_SHIFT);
    // Both layers share one position and size, so the two fonts must advance alike or the outline
    // slides off its letters.
    if (font && font == outlinedFont) {
        list.AddText(outlineFont, size, at, outline, text);
        list.AddText(font, size, at, colour, text);
        return;
    }
    // Eight copies round the label make an even rim on large type; the four corners do for
    // the rest (each copy is drawn again by a software rasteriser).
    const float edge = std::max(1.0f, size * kOutlineWidth);
    static const ImVec2 kCorners[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    // 1.41 is about the square root of 2, which puts the side copies as far out as the diagonal
    // ones. At size 30 the edge is 2.4, and both kinds sit about 3.4 away.
    static const ImVec2 kSides[] = {{1.41f, 0}, {-1.41f, 0}, {0, 1.41f}, {0, -1.41f}};
    for (ImVec2 d : kCorners) list.AddText(font, size, ImVec2(at.x + d.x * edge, at.y + d.y * edge), outline, text);
    if (size >= 28)
        for (ImVec2 d : kSides) list.AddText(font, size, ImVec2(at.x + d.x * edge, at.y + d.y * edge), outline, text);
    // The label goes last, over the middles of its outline copies.
    list.AddText(font, size, at, colour, text);
}

void UiStyle::KeptText(ImDrawList& list, SpriteAtlas& atlas, ImFont* font, float size, ImVec2 at, ImU32 colour, const std::string& text)
{
    // The measuring below goes through the font itself, so a null font draws nothing.
    if (!font) return;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    // The key holds the colour at full alpha and the real alpha travels separately, so a fading
    // label keeps asking for the same picture.
    const ImU32 opaque = colour | (0xFFu << IM_COL32_A_SHIFT);
    char key[48];
    // Sizes are told apart in steps of 1/64: 20.5 becomes 1312.
    std::snprintf(key, sizeof key, "label %08x %d ", unsigned(opaque), int(std::lround(size * 64)));
    // The margin must hold the farthest outline copy, 1.41 edges out, or the rim is cut. At size
    // 40 that copy is about 4.5 away and the margin is 5.8.
    const float rim = size * kOutlineWidth * 1.5f + 1;
    const float alpha = float((colour >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
    // ImGui puts text on whole pixels.
    atlas.DrawAsIs(list, key + text, ImVec2(std::floor(at.x), std::floor(at.y)), extent, ImVec2(rim, rim), ImVec2(rim, rim), alpha,
                   [&](ImDrawList& l, ImVec2 o, float scale, float a) {
                       // Adding 0.5 rounds instead of cutting off: an alpha of 0.5 becomes 128.
                       const ImU32 faded = (opaque & 0x00FFFFFFu) | (ImU32(a * 255 + 0.5f) << IM_COL32_A_SHIFT);
                       OutlinedText(l, font, size * scale, o, faded, text.c_str(), a);
                   });
}

void UiStyle::KeptPanel(ImDrawList& list, SpriteAtlas& atlas, ImVec2 min, ImVec2 max, ImU32 fill, float rounding)
{
    const ImVec2 size(max.x - min.x, max.y - min.y);
    char key[64];
    // The fill's alpha is part of the key, which is why the picture is then drawn with an alpha of
    // 1.
    std::snprintf(key, sizeof key, "panel %08x %.2f %.2f %.2f", unsigned(fill), size.x, size.y, rounding);
    const float drop = ShadowDrop(size.y);
    // The margins follow Shadow's reach, a quarter of the drop sideways and 1.25 drops below, plus
    // 2 to spare. A panel 100 tall gets 3.5 at the sides, 2 above and 9.5 below.
    atlas.DrawAsIs(list, key, min, size, ImVec2(drop * 0.25f + 2, 2), ImVec2(drop * 0.25f + 2, drop * 1.25f + 2), 1,
                   [&](ImDrawList& l, ImVec2 o, float scale, float) {
                       Panel(l, o, ImVec2(o.x + size.x * scale, o.y + size.y * scale), fill, rounding * scale);
                   });
}

float UiStyle::BeginCentredPanel(const char* name, float width)
{
    const ImGuiIO& io = ImGui::GetIO();
    const float grown = io.FontGlobalScale / 0.45f;   // the panel grows with the interface scale
    // ... as far as the window holds it whole: a panel taller than the window would be cut
    // off at the bottom. Its height is known from the frame before, at that frame's scale.
    struct Measured {
        float heightAtOne = 0, scale = 1;
    };
    // Keyed by window name, so panels of different heights need different names.
    static std::map<std::string, Measured> measured;
    Measured& last = measured[name];
    // A panel 600 wide in a window 800 wide may reach 768 / 600 = 1.28. On a name's first frame no
    // height is known and this is the sole limit.
    float s = std::min(grown, io.DisplaySize.x * kRoom / width);
    if (last.heightAtOne > 0) s = std::min(s, io.DisplaySize.y * kRoom / last.heightAtOne);
    // The background list lies behind ImGui's windows, so this dims the game but not the panel.
    // The panel's shadow joins the same list later and so lands on top of the dimming.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(10, 12, 20, 150));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // A height of 0 lets ImGui fit the window to its contents; the centre pivot above keeps it in
    // the middle as it grows.
    ImGui::SetNextWindowSize(ImVec2(width * s, 0), ImGuiCond_Always);
    // Must precede Begin, which reads the padding, rounding and background from the style.
    PushPanel(s);
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    // Text is already enlarged by FontGlobalScale, so this takes back just what the limits cut:
    // with grown 2 and s 1.5 the factor is 0.75.
    ImGui::SetWindowFontScale(s / grown);
    // What its contents asked for last frame, at last frame's scale (ImGui keeps the window
    // itself within the screen, cutting what does not fit).
    const float contents = ImGui::GetCurrentWindow()->ContentSizeIdeal.y;
    // The contents are divided by the scale they were laid out at, the padding by the one just
    // pushed. Contents 400 tall at scale 2 give 200 + 36 = 236. Empty contents leave the old
    // measure standing.
    if (contents > 0) last.heightAtOne = contents / last.scale + 2 * ImGui::GetStyle().WindowPadding.y / s;
    // Has to come after the measuring, which still needs the previous frame's scale.
    last.scale = s;
    ShadowUnderWindow();
    return s;
}

void UiStyle::PushPanel(float scale)
{
    // A scale of zero or less counts as 1.
    const float s = scale > 0 ? scale : 1;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18 * s);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(22 * s, 18 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12 * s);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(14 * s, 10 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10 * s, 10 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 10 * s);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 22 * s);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(PanelFill));
    ImGui::PushStyleColor(ImGuiCol_TitleBg, ImGui::ColorConvertU32ToFloat4(PanelFill));
    ImGui::PushStyleColor(ImGuiCol_TitleBgActive, ImGui::ColorConvertU32ToFloat4(PanelFill));
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(Text));
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(Accent));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImGui::ColorConvertU32ToFloat4(AccentHover));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImGui::ColorConvertU32ToFloat4(Gold));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.1f, 0.13f, 0.2f, 1));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ImVec4(0.14f, 0.18f, 0.27f, 1));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ImVec4(0.16f, 0.2f, 0.3f, 1));
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, ImGui::ColorConvertU32ToFloat4(Accent));
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, ImGui::ColorConvertU32ToFloat4(Gold));
    ImGui::PushStyleColor(ImGuiCol_CheckMark, ImGui::ColorConvertU32ToFloat4(Good));
    ImGui::PushStyleColor(ImGuiCol_Separator, ImVec4(1, 1, 1, 0.12f));
    // The keyboard and gamepad focus: a thick yellow ring, as on the game's own buttons.
    ImGui::PushStyleColor(ImGuiCol_NavHighlight, ImGui::ColorConvertU32ToFloat4(IM_COL32(255, 230, 60, 255)));
}

void UiStyle::PopPanel()
{
    // These counts must equal the 15 colours and 8 variables PushPanel pushes; change them
    // together, or ImGui's style stacks go out of step.
    ImGui::PopStyleColor(15);
    ImGui::PopStyleVar(8);
}

// Call between Begin and End with the panel style still pushed: position and size come from the
// current window, the rounding from the current style.
void UiStyle::ShadowUnderWindow()
{
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    Shadow(*ImGui::GetBackgroundDrawList(), at, ImVec2(at.x + size.x, at.y + size.y), ImGui::GetStyle().WindowRounding);
}

}  // namespace engine
