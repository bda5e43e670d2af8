/*
 * Lays out the pause menu anew each frame and hands back what was pressed. Volumes and the
 * interface scale are edited in place, while resume, quit and the two switches come back as flags
 * that the caller has to act on. Rows holds the shared column so that captions and controls line
 * up, and CentredLine places the hint at the foot.
 */
#include "engine/ui/draw/PausePanel.h"

#include <imgui.h>

#include "engine/ui/draw/UiStyle.h"

namespace engine {

namespace {
// A caption on the left of the panel and its control in the column beside it, which
// starts past the widest caption.
class Rows {
public:
    Rows(float wide, const char* widestCaption)
        : wide_(wide), column_(ImGui::CalcTextSize(widestCaption).x + 2 * ImGui::GetStyle().ItemSpacing.x)
    {
    }

    void Caption(const char* caption)
    {
        // Lowers the caption's baseline to match the framed control that follows on the same line.
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(caption);
        ImGui::SameLine(column_);
        ImGui::SetNextItemWidth(wide_ - column_);
    }

    void Percent(const char* caption, const char* id, float& value)
    {
        Caption(caption);
        // Adding a half rounds instead of truncating, so 0.256 shows as 26. The value is written
        // back only when the slider moves, so showing it doesn't round it.
        int percent = int(value * 100 + 0.5f);
        if (ImGui::SliderInt(id, &percent, 0, 100, "%d %%")) value = float(percent) / 100.0f;
    }

    // An on/off switch: a pill that is green with its knob at the right when on. Enter, A
    // or a click flips it, as a checkbox.
    bool Switch(const char* caption, const char* id, bool on)
    {
        Caption(caption);
        const float h = ImGui::GetFrameHeight(), w = h * 1.9f;
        // The press is only reported: the pill is drawn from `on`, so it changes once the caller
        // passes the new state.
        const bool pressed = ImGui::InvisibleButton(id, ImVec2(w, h));
        const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
        ImDrawList& list = *ImGui::GetWindowDrawList();
        const ImU32 fill = on ? UiStyle::Good : ImGui::GetColorU32(ImGui::IsItemHovered() ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg);
        list.AddRectFilled(lo, hi, fill, h * 0.5f);
        const float r = h * 0.5f - h * 0.12f;
        list.AddCircleFilled(ImVec2(on ? hi.x - h * 0.5f : lo.x + h * 0.5f, (lo.y + hi.y) * 0.5f), r, UiStyle::Text, 24);
        // An invisible button paints nothing itself, so the focus frame is drawn by hand, and just
        // while keys or a gamepad are navigating.
        if (ImGui::IsItemFocused() && ImGui::GetIO().NavVisible)
            list.AddRect(ImVec2(lo.x - 3, lo.y - 3), ImVec2(hi.x + 3, hi.y + 3), ImGui::GetColorU32(ImGuiCol_NavHighlight), h * 0.5f + 3, 0, 3);
        ImGui::SameLine();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(on ? "On" : "Off");
        return pressed;
    }

private:
    float wide_, column_;
};

void CentredLine(const char* text, float wide)
{
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (wide - ImGui::CalcTextSize(text).x) * 0.5f);
    ImGui::TextUnformatted(text);
}
}  // namespace

PausePanel::Result PausePanel::Show(Volumes& volumes, float& uiScale, View view, const std::vector<Action>& actions, bool saving)
{
    Result result;
    const float s = UiStyle::BeginCentredPanel("Paused", 440);
    const float wide = ImGui::GetContentRegionAvail().x;

    // The title in the game's own outlined type, centred.
    const char* title = "PAUSED";
    const float titleSize = ImGui::GetFontSize() * 1.7f;
    // A huge width limit and no wrap width measure the title as one line.
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(titleSize, 1e9f, 0, title);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    UiStyle::OutlinedText(*ImGui::GetWindowDrawList(), ImGui::GetFont(), titleSize, ImVec2(at.x + (wide - extent.x) * 0.5f, at.y),
                          UiStyle::Gold, title);
    // Text put straight into the draw list doesn't move ImGui's cursor; this reserves its height
    // so that the button starts below it.
    ImGui::Dummy(ImVec2(wide, extent.y + 4 * s));

    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    if (ImGui::Button("Resume (Esc)", ImVec2(wide, 0))) result.resume = true;
    ImGui::Spacing();
    Rows rows(wide, "Fullscreen (F11)");
    // Text after ## isn't shown but still gives the slider its own ID.
    rows.Percent("Volume", "##volume", volumes.master);
    rows.Percent("Music", "##music", volumes.music);
    rows.Percent("Ambience", "##ambience", volumes.ambience);
    rows.Caption("Interface");
    ImGui::SliderFloat("##interface", &uiScale, 0.5f, 3.0f, "%.2fx");
    if (rows.Switch("Fullscreen (F11)", "##fullscreen", view.fullscreen)) result.toggleFullscreen = true;
    if (rows.Switch("Smooth edges", "##smooth", view.smoothEdges)) result.toggleSmoothEdges = true;
    if (!actions.empty()) ImGui::Separator();
    // Runs in the middle of the panel while `actions` is being walked, so an action must not
    // change that vector. An empty function leaves a button that does nothing.
    for (const Action& a : actions)
        if (ImGui::Button(a.label.c_str(), ImVec2(wide, 0)) && a.run) a.run();
    ImGui::Separator();
    if (ImGui::Button(saving ? "Quit (progress is saved)" : "Quit (this session is not saved)", ImVec2(wide, 0))) result.quit = true;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.75f, 0.8f, 0.9f, 1));
    // On one line where the panel is wide enough for it, else broken between the two halves.
    if (const char* hint = "Tab / arrows move, Enter / A choose"; ImGui::CalcTextSize(hint).x <= wide) {
        CentredLine(hint, wide);
    } else {
        CentredLine("Tab / arrows / d-pad move", wide);
        CentredLine("Enter / A choose", wide);
    }
    ImGui::PopStyleColor();
    ImGui::End();
    UiStyle::PopPanel();
    return result;
}

}  // namespace engine
