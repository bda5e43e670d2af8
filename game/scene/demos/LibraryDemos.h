#pragma once

namespace engine {
class Scene;
}

namespace Scenes {

// Small scenes that show the library's controllers and templates working on their own,
// playable in the window and steppable headless: "fps", "mobile", "runner", "car" and
// "itemlist".
void BuildFpsDemo(engine::Scene& scene);
void BuildMobileDemo(engine::Scene& scene);
void BuildRunnerDemo(engine::Scene& scene);
void BuildCarDemo(engine::Scene& scene);
void BuildItemListDemo(engine::Scene& scene);
// Registers the five with the scene catalog.
void RegisterLibraryDemos();

}  // namespace Scenes
