/*
 * Builds a small scene around the loader: the progress panel makes the bar and the caption, and
 * the loader gets both along with the name of the scene to load.
 */
#include "game/scene/factory/BuildLoadingScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/LoadingScene.h"
#include "game/scene/kit/ProgressPanel.h"

namespace Scenes {

General::LoadingScene& BuildLoadingScene(engine::Scene& scene, const std::string& sceneName)
{
    // Held until the function returns, so the loader's bar, text and scene name are all filled in
    // before the build ends.
    engine::Scene::BuildScope build(scene);
    scene.name = "Loading";
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();

    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    ProgressPanel panel = ProgressPanel::Build(canvas.gameObject(), "Scrapworks");

    auto& loader = scene.CreateObject("LoadingScene").AddComponent<General::LoadingScene>();
    loader.loadingBar = panel.bar;
    loader.statusText = panel.caption;
    loader.sceneName = sceneName;
    return loader;
}

}  // namespace Scenes
