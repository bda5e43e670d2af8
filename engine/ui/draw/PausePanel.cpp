#include "engine/ui/draw/PausePanel.h"

#include <imgui.h>

namespace engine {

PausePanel::Result PausePanel::Show(float& volume, float& uiScale, bool fullscreen, const std::vector<Action>& actions)
{
    Result result;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(10, 12, 20, 140));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(420 * io.FontGlobalScale / 0.45f, 0), ImGuiCond_Always);
    ImGui::Begin("Paused", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings);
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    const float wide = ImGui::GetContentRegionAvail().x;
    if (ImGui::Button("Resume (Esc)", ImVec2(wide, 0))) result.resume = true;
    ImGui::Separator();
    int percent = int(volume * 100 + 0.5f);
    if (ImGui::SliderInt("Volume", &percent, 0, 100, "%d %%")) volume = float(percent) / 100.0f;
    ImGui::SliderFloat("Interface", &uiScale, 0.5f, 3.0f, "%.2fx");
    bool full = fullscreen;
    if (ImGui::Checkbox("Fullscreen (F11)", &full)) result.toggleFullscreen = true;
    if (!actions.empty()) ImGui::Separator();
    for (const Action& a : actions)
        if (ImGui::Button(a.label.c_str(), ImVec2(wide, 0)) && a.run) a.run();
    ImGui::Separator();
    if (ImGui::Button("Quit (progress is saved)", ImVec2(wide, 0))) result.quit = true;
    ImGui::TextDisabled("Tab / arrows / gamepad move, Enter / A choose");
    ImGui::End();
    return result;
}

}  // namespace engine
