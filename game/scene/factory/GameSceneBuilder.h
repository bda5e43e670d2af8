#pragma once
#include <string>
#include <vector>

#include "engine/loop/SceneLoad.h"

#include "game/scene/assets/AdsAssets.h"
#include "game/scene/assets/AreaAssets.h"
#include "game/scene/assets/AssemblyAssets.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/assets/CoreAssets.h"
#include "game/scene/assets/LineAssets.h"
#include "game/scene/assets/LayoutAssets.h"
#include "game/scene/assets/TimeAwayAssets.h"
#include "game/scene/assets/TutorialAssets.h"

namespace engine {
class Scene;
}

namespace Scenes {

// The factory: the one scene whose progress is the player's save.
inline constexpr const char* kFactoryScene = "GameScene2";

// Everything the factory scene is made from, read and checked before anything is
// built, so a broken file stops start-up instead of leaving half a scene. Each role
// adds its own part here, read by its own reader from `tuning`.
struct GameSceneData {
    JsonNode tuning;   // assets/tuning.json
    CoreAssets core;
    LineAssets lines;
    AssemblyAssets assembly;
    TutorialAssets tutorial;
    AreaAssets areas;
    AdsAssets ads;
    TimeAwayAssets timeAway;
    LayoutAssets layout;   // assets/factory.json; none read: the shipped arrangement without props
};

// The assets folder of the source tree the game was built from.
std::string DefaultAssetDir();
// The authored files of the game at `executable`: "assets" beside it (an unpacked
// folder), else the installed share/scrapworks/assets beside its bin folder, else the
// source tree it was built from. Never the working folder: a game started from another
// checkout must not pick up that checkout's tuning.
std::string FindAssetDir(const std::string& executable);
// Where an installed game at `executable` keeps its authored files.
std::string InstalledAssetDir(const std::string& executable);

// Reads and checks the authored data; throws AssetError naming the file and the field.
GameSceneData ReadGameScene(const JsonNode& tuning);
// The same with the factory's layout (assets/factory.json) read from `layout`.
GameSceneData ReadGameScene(const JsonNode& tuning, const JsonNode& layout);
// The build of "GameScene2" from checked data as steps run inside one open build: the
// core first, then each role's builder, a line at a time, so a loading screen can
// build it across frames.
std::vector<engine::SceneLoad::Step> GameSceneSteps(GameSceneData data);
// All the steps at once.
void BuildGameScene(engine::Scene& scene, GameSceneData data);
// Reads the files in `assetDir` once to check them (throws AssetError), then registers
// "GameScene2" and "Demo" with the scene catalog.
void RegisterGameScenes(const std::string& assetDir);

}  // namespace Scenes
