#include "engine/ui/draw/PausePanel.h"

#include <imgui.h>

#include "engine/ui/draw/UiStyle.h"

namespace engine {

namespace {
void PercentSlider(const char* label, float& value)
{
    int percent = int(value * 100 + 0.5f);
    if (ImGui::SliderInt(label, &percent, 0, 100, "%d %%")) value = float(percent) / 100.0f;
}
}  // namespace

PausePanel::Result PausePanel::Show(Volumes& volumes, float& uiScale, bool fullscreen, const std::vector<Action>& actions, bool saving)
{
    Result result;
    const float s = UiStyle::BeginCentredPanel("Paused", 440);
    const float wide = ImGui::GetContentRegionAvail().x;

    // The title in the game's own outlined type, centred.
    const char* title = "PAUSED";
    const float titleSize = ImGui::GetFontSize() * 1.7f;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(titleSize, 1e9f, 0, title);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    UiStyle::OutlinedText(*ImGui::GetWindowDrawList(), ImGui::GetFont(), titleSize, ImVec2(at.x + (wide - extent.x) * 0.5f, at.y),
                          UiStyle::Gold, title);
    ImGui::Dummy(ImVec2(wide, extent.y + 4 * s));

    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    if (ImGui::Button("Resume (Esc)", ImVec2(wide, 0))) result.resume = true;
    ImGui::Spacing();
    ImGui::PushItemWidth(wide * 0.62f);
    PercentSlider("Volume", volumes.master);
    PercentSlider("Music", volumes.music);
    PercentSlider("Ambience", volumes.ambience);
    ImGui::SliderFloat("Interface", &uiScale, 0.5f, 3.0f, "%.2fx");
    ImGui::PopItemWidth();
    bool full = fullscreen;
    if (ImGui::Checkbox("Fullscreen (F11)", &full)) result.toggleFullscreen = true;
    if (!actions.empty()) ImGui::Separator();
    for (const Action& a : actions)
        if (ImGui::Button(a.label.c_str(), ImVec2(wide, 0)) && a.run) a.run();
    ImGui::Separator();
    if (ImGui::Button(saving ? "Quit (progress is saved)" : "Quit (this session is not saved)", ImVec2(wide, 0))) result.quit = true;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.75f, 0.8f, 0.9f, 1));
    ImGui::TextWrapped("Tab / arrows / gamepad move, Enter / A choose");
    ImGui::PopStyleColor();
    ImGui::End();
    UiStyle::PopPanel();
    return result;
}

}  // namespace engine
