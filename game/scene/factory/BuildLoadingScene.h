#pragma once
#include <string>

namespace engine {
class Scene;
}
namespace General {
class LoadingScene;
}

namespace Scenes {

// The loading screen: a camera, a canvas with the title, the bar and a status line,
// and the loader, which starts on `sceneName` when the scene starts.
General::LoadingScene& BuildLoadingScene(engine::Scene& scene, const std::string& sceneName = "GameScene2");

}  // namespace Scenes
