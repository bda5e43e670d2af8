/*
 * Puts a text and a full-width OK button in a centred ImGui window and returns true in the frame
 * the button is pressed.
 */
#include "engine/ui/draw/NoticePanel.h"

#include <imgui.h>

#include "engine/ui/draw/UiStyle.h"

namespace engine {

bool NoticePanel::Show(const std::string& text)
{
    UiStyle::BeginCentredPanel("Notice", 520);
    const float wide = ImGui::GetContentRegionAvail().x;
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::Spacing();
    // Asked for once, as the window opens; asking again each frame would pin the focus here.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    const bool closed = ImGui::Button("OK", ImVec2(wide, 0));
    ImGui::End();
    UiStyle::PopPanel();
    return closed;
}

}  // namespace engine
