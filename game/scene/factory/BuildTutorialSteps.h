#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorManager;
}

namespace Scenes {

struct TutorialAssets;

// Builds the tutorial from its authored steps: each step's arrow points at the object
// its target names, and the component that notices the step done there (the player's
// magnet or carriers, the grinder, the sell zone, the money area) gets a completer
// carrying the step's number. Call it inside the scene's build, after the lines, their
// sales floors and the player.
Tutorial::IndicatorManager& BuildTutorialSteps(engine::Scene& scene, engine::Canvas& canvas, General::DataContainer& data,
                                               const TutorialAssets& tutorial);

}  // namespace Scenes
