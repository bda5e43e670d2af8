#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

// A tiny scene that proves the loop runs: a spinning marker and a routine that reports
// each game second.
void BuildDemoScene(engine::Scene& scene);

}  // namespace Scenes
