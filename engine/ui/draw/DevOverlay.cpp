/*
 * Prints the figures it is handed into a fixed corner window; it measures nothing and keeps
 * nothing between calls.
 */
#include "engine/ui/draw/DevOverlay.h"

#include <imgui.h>

namespace engine {

void DevOverlay::Show(const Figures& f)
{
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Developer (F1)", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove);
    ImGui::Text("%.0f fps   frame %.2f ms", f.fps, f.frameMs);
    ImGui::Text("game %.3f ms   draw %.2f ms", f.gameMs, f.drawMs);
    ImGui::Separator();
    ImGui::Text("objects %d   live components %d", f.objects, f.liveComponents);
    ImGui::Text("draws %d   instances %d   triangles %d", f.drawCalls, f.instances, f.triangles);
    ImGui::Text("particles %d   images %d   labels %d", f.particles, f.images, f.labels);
    ImGui::Separator();
    ImGui::Text("store: %zu keys", f.storeKeys);
    // Passed as an argument, so a percent sign in the path is not read as a format.
    ImGui::TextWrapped("%s", f.storePath.c_str());
    // 0.45 is 18 / 40, ImGuiLayer's font scale at panel scale 1; at panel scale 2 the box is 320
    // high.
    if (!f.storeValues.empty() && ImGui::BeginChild("store", ImVec2(0, 160 * ImGui::GetIO().FontGlobalScale / 0.45f), true)) {
        for (const std::string& line : f.storeValues) ImGui::TextUnformatted(line.c_str());
    }
    // ImGui wants EndChild even when BeginChild returned false, so this repeats only the test that
    // decides whether BeginChild ran.
    if (!f.storeValues.empty()) ImGui::EndChild();
    for (const std::string& line : f.lines) ImGui::TextUnformatted(line.c_str());
    ImGui::TextDisabled("%s", f.glVersion.c_str());
    ImGui::End();
}

}  // namespace engine
