#pragma once
#include <imgui.h>

#include <string>

namespace engine {

class SpriteAtlas;

// The interface's one look, shared by the canvases, the pause panel and the ad
// placeholders: the palette, rounded panels over a soft drop shadow, and thick dark
// outlines round every label so type reads over any floor.
class UiStyle {
public:
    UiStyle() = delete;

    // The palette, as ImGui colours.
    static constexpr ImU32 Ink = IM_COL32(22, 26, 36, 255);          // outlines and text shadows
    static constexpr ImU32 PanelFill = IM_COL32(40, 52, 78, 242);     // deep navy panels
    static constexpr ImU32 PanelEdge = IM_COL32(255, 255, 255, 40);
    static constexpr ImU32 Accent = IM_COL32(255, 164, 36, 255);      // the game's orange
    static constexpr ImU32 AccentHover = IM_COL32(255, 190, 80, 255);
    static constexpr ImU32 Good = IM_COL32(76, 196, 108, 255);        // can be had
    static constexpr ImU32 Gold = IM_COL32(255, 206, 64, 255);        // money
    static constexpr ImU32 Text = IM_COL32(250, 250, 246, 255);
    // A label's outline, as a share of its type size.
    static constexpr float kOutlineWidth = 0.08f;

    // A soft shadow under a rectangle, dropped a little below it; `alpha` 0..1.
    static void Shadow(ImDrawList& list, ImVec2 min, ImVec2 max, float rounding, float alpha = 1);
    // How far below a rectangle `height` tall its shadow reaches (a quarter of that to each side).
    static float ShadowDrop(float height);
    // A rounded panel: shadow, fill and a faint light edge.
    static void Panel(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 fill, float rounding);
    // A label with a thick dark outline; `outlineAlpha` 0..1 follows the label's own.
    // Drawn from `font`'s outline font where one is known (UseOutlineFont), else from
    // copies of the label round it.
    static void OutlinedText(ImDrawList& list, ImFont* font, float size, ImVec2 at, ImU32 colour, const char* text,
                             float outlineAlpha = 1);

    // OutlinedText kept as one picture in `atlas` (with `colour`'s alpha fading it whole).
    static void KeptText(ImDrawList& list, SpriteAtlas& atlas, ImFont* font, float size, ImVec2 at, ImU32 colour, const std::string& text);
    // Panel kept as one picture in `atlas`.
    static void KeptPanel(ImDrawList& list, SpriteAtlas& atlas, ImVec2 min, ImVec2 max, ImU32 fill, float rounding);

    // `outline` holds `font`'s glyphs grown by the outline's width (OutlineFont); null for none.
    static void UseOutlineFont(ImFont* font, ImFont* outline);

    // ImGui windows (the pause panel, the ad placeholder) dressed as game panels; every
    // Push has its Pop.
    static void PushPanel(float scale);
    // A panel in the middle of the screen over a dimmed game, `width` points wide at the
    // interface scale, begun in this style; returns the scale. End with ImGui::End() and
    // PopPanel().
    static float BeginCentredPanel(const char* name, float width);
    static void PopPanel();
    // The panel's own shadow, drawn under the window that is being built.
    static void ShadowUnderWindow();
};

}  // namespace engine
