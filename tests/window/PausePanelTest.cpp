// The pause panel at the window sizes and interface scales a player can choose: whole
// on the screen, never cut off at the bottom; and played with the keys alone.
#include "engine/ui/draw/PausePanel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <optional>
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
            panel.Show(volumes, uiScale, {}, actions);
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

// The arrows (and Tab) walk the focus down the panel, and Enter, like Space, presses what it
// rests on: Resume at once, or the edge smoothing's switch six rows down.
TEST(PausePanel, TheArrowsMoveTheFocusAndEnterOrSpacePressesIt)
{
    auto window = testing_support::OpenTestWindow(1280, 720);
    ASSERT_TRUE(window);
    std::optional<engine::ImGuiLayer> imgui;
    engine::PausePanel::Volumes volumes;
    float uiScale = 1;
    engine::PausePanel::Result result;
    engine::PausePanel panel;
    const auto frame = [&] {
        imgui->BeginFrame();
        result = panel.Show(volumes, uiScale, {}, {});
        imgui->EndFrame();
    };
    // A key held over a frame, as a player's finger holds it.
    const auto press = [&](SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        imgui->Handle(e);
        frame();
        engine::PausePanel::Result held = result;
        e.type = SDL_KEYUP;
        imgui->Handle(e);
        frame();
        return held;
    };
    for (SDL_Scancode choose : {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE}) {
        SCOPED_TRACE(choose == SDL_SCANCODE_RETURN ? "Enter" : "Space");
        imgui.emplace(*window, "");   // the panel opened afresh: the focus on Resume
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_TRUE(press(choose).resume);
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(press(SDL_SCANCODE_DOWN).resume);
        const engine::PausePanel::Result pressed = press(choose);
        EXPECT_TRUE(pressed.toggleSmoothEdges);
        EXPECT_FALSE(pressed.resume || pressed.toggleFullscreen || pressed.quit);
    }
    // Tab steps down the rows as the arrows do (sliders included, without typing into them),
    // Shift+Tab back up.
    imgui.emplace(*window, "");
    for (int i = 0; i < 3; ++i) frame();
    for (int i = 0; i < 7; ++i) press(SDL_SCANCODE_TAB);
    press(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    const engine::PausePanel::Result tabbed = press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(tabbed.toggleSmoothEdges);
    EXPECT_FALSE(tabbed.resume || tabbed.toggleFullscreen || tabbed.quit);
    EXPECT_FALSE(ImGui::GetIO().WantTextInput) << "no slider is being typed into";
}

}  // namespace
