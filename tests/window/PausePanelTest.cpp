// The pause panel at the window sizes and interface scales a player can choose: whole
// on the screen, never cut off at the bottom.
#include "engine/ui/draw/PausePanel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <epoxy/gl.h>

#include <string>

#include "engine/ui/draw/ImGuiLayer.h"
#include "tests/window/WindowTestSupport.h"

namespace {

TEST(PausePanel, TheWholePanelShowsAtBothEndsOfTheScaleSliderOnASmallAndALargeWindow)
{
    struct Case {
        int width, height;
        float scale;
    };
    for (Case c : {Case{800, 600, 0.5f}, Case{800, 600, 3}, Case{1920, 1080, 0.5f}, Case{1920, 1080, 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale));
        auto window = testing_support::OpenTestWindow(c.width, c.height);
        ASSERT_TRUE(window);
        engine::ImGuiLayer imgui(*window, "");
        imgui.SetPanelScale(c.scale);
        engine::PausePanel panel;
        engine::PausePanel::Volumes volumes;
        float uiScale = c.scale;
        const std::vector<engine::PausePanel::Action> actions = {{"Skip the tutorial", {}}, {"Replay the tutorial", {}}};
        for (int frame = 0; frame < 4; ++frame) {
            imgui.BeginFrame();
            panel.Show(volumes, uiScale, false, actions);
            imgui.EndFrame();
        }
        const ImGuiWindow* shown = ImGui::FindWindowByName("Paused");
        ASSERT_NE(shown, nullptr);
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        EXPECT_GE(shown->Pos.x, 0);
        EXPECT_GE(shown->Pos.y, 0);
        EXPECT_LE(shown->Pos.x + shown->Size.x, display.x);
        EXPECT_LE(shown->Pos.y + shown->Size.y, display.y);
        EXPECT_LE(shown->ContentSizeIdeal.y + 2 * shown->WindowPadding.y, shown->Size.y + 1) << "its last line is not cut";
        EXPECT_FALSE(shown->ScrollbarY);
        if (c.scale < 1) EXPECT_LT(shown->Size.x, display.x * 0.5f) << "a small scale keeps it small";
    }
}

}  // namespace
