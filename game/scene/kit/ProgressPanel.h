#pragma once
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scenes {

// A full-screen panel with a caption over a horizontal progress bar: the loading
// screen's look, used again while the factory catches up on time away.
struct ProgressPanel {
    engine::GameObject* panel = nullptr;
    engine::Image* bar = nullptr;    // fill 0..1
    engine::Text* caption = nullptr;

    // Builds it under `canvas` (a screen-space canvas), drawn over everything else there.
    static ProgressPanel Build(engine::GameObject& canvas, const std::string& title);
};

}  // namespace Scenes
