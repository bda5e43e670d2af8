#pragma once
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Scene;
class Transform;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorManager;
}

namespace Scenes {

// One tutorial step as the factory's layout places it. Steps are numbered by their
// position in the list; the completer that ends a step carries that number.
struct TutorialStepPlan {
    engine::Transform* showArea = nullptr;   // where the arrow points (built by the caller)
    int neededCar = 0;                       // completed cars at which it is offered
    std::string hint;                        // its hint panel's text; empty: no panel
    float cameraTimer = 0;                   // seconds a camera shows the place; 0: no camera
    float distance = 0;                      // hint and arrow hide nearer than this; 0: never
};

// Builds the tutorial manager with its arrow and one hint panel on `canvas` and one
// camera per step that asks for them, the hand hint that goes at the first touch, and
// hands the manager to the container. Call it inside the scene's build.
Tutorial::IndicatorManager& BuildTutorial(engine::Scene& scene, engine::Canvas& canvas, General::DataContainer& data,
                                          const std::vector<TutorialStepPlan>& steps);

}  // namespace Scenes
