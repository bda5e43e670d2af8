/*
 * Enters the five demo builders in the scene catalog, each under the same short name its builder
 * gives the scene.
 */
#include "game/scene/demos/LibraryDemos.h"

#include "engine/loop/SceneCatalog.h"

namespace Scenes {

void RegisterLibraryDemos()
{
    engine::SceneCatalog::Register("fps", BuildFpsDemo);
    engine::SceneCatalog::Register("mobile", BuildMobileDemo);
    engine::SceneCatalog::Register("runner", BuildRunnerDemo);
    engine::SceneCatalog::Register("car", BuildCarDemo);
    engine::SceneCatalog::Register("itemlist", BuildItemListDemo);
}

}  // namespace Scenes
