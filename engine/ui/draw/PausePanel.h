#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The panel Esc opens while game time stands still: resume, the master volume, the
// interface scale, fullscreen, any actions the game adds (such as the tutorial's
// skip and replay) and quit. Drawn with ImGui, so keys and a gamepad move through it
// as well as the mouse.
class PausePanel {
public:
    struct Action {
        std::string label;
        std::function<void()> run;
    };
    struct Result {
        bool resume = false;
        bool quit = false;
        bool toggleFullscreen = false;
    };

    // Shows the panel for this frame; `volume` and `uiScale` change in place.
    Result Show(float& volume, float& uiScale, bool fullscreen, const std::vector<Action>& actions);
};

}  // namespace engine
