#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The panel Esc opens while game time stands still: resume, the master volume with
// the music's and the ambience's volumes under it, the interface scale, fullscreen and
// edge smoothing, any actions the game adds (such as the tutorial's skip and replay) and
// quit. Drawn with ImGui, so keys and a gamepad move through it as well as the mouse.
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
        bool toggleSmoothEdges = false;
    };
    // How the window shows the game now; the panel's switches ask to flip these.
    struct View {
        bool fullscreen = false;
        bool smoothEdges = false;
    };

    struct Volumes {
        float master = 0.8f, music = 0.7f, ambience = 0.7f;   // 0..1
    };

    // Shows the panel for this frame; `volumes` and `uiScale` change in place. `saving`
    // says whether this session's progress reaches the save, as the quit button tells.
    Result Show(Volumes& volumes, float& uiScale, View view, const std::vector<Action>& actions, bool saving = true);
};

}  // namespace engine
