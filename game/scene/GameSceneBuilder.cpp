#include "game/scene/GameSceneBuilder.h"

#include <filesystem>

#include "engine/loop/SceneCatalog.h"
#include "engine/scene/Scene.h"
#include "game/scene/BuildAssembly.h"
#include "game/scene/BuildCore.h"
#include "game/scene/BuildHud.h"
#include "game/scene/BuildPlayer.h"
#include "game/scene/BuildProductionLine.h"
#include "game/scene/BuildSales.h"
#include "game/scene/BuildStaff.h"
#include "game/scene/BuildTutorialSteps.h"
#include "game/scene/DemoScene.h"

namespace Scenes {

std::string DefaultAssetDir()
{
    std::error_code ec;
    if (std::filesystem::is_regular_file("assets/tuning.json", ec)) return "assets";
    return SCRAP_ASSET_DIR;
}

GameSceneData ReadGameScene(const JsonNode& tuning)
{
    GameSceneData data{tuning, CoreAssets::Read(tuning), LineAssets::Read(tuning), AssemblyAssets::Read(tuning), {}};
    data.tutorial = TutorialAssets::Read(tuning, data.lines);   // its targets stand on the lines
    return data;
}

void BuildGameScene(engine::Scene& scene, GameSceneData data)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "GameScene2";
    CoreParts core = BuildCore(scene, std::move(data.core));
    BuildHud(scene, *core.canvas, *core.data);
    SetLinePools(*core.data);
    std::vector<ProductionLineParts> lines;
    for (const LineSpot& spot : data.lines.lines) lines.push_back(BuildProductionLine(scene, spot, data.lines));
    SetCarModels(*core.data, data.lines.lines);
    std::vector<AssemblyParts> assemblies;
    for (const LineSpot& spot : data.lines.lines) assemblies.push_back(BuildAssembly(scene, spot, data.assembly));
    SetSalesPools(*core.data);
    for (const LineSpot& spot : data.lines.lines) BuildSalesFloor(scene, SalesSpotFor(spot.areaID, spot.origin));
    // The player starts on the walkway between the first line's pile and its grinder.
    const engine::Vec3 firstLine = data.lines.lines.empty() ? engine::Vec3(0) : data.lines.lines.front().origin;
    BuildPlayer(scene, firstLine + engine::Vec3(-3, 0, 2.9f));
    BuildStaff(scene, *core.data, data.lines.lines, lines, assemblies);
    BuildTutorialSteps(scene, *core.canvas, *core.data, data.tutorial);   // last: its steps point at everything above
}

void RegisterGameScenes(const std::string& assetDir)
{
    JsonNode tuning = JsonNode::Load(assetDir + "/tuning.json", assetDir + "/tuning.json");
    ReadGameScene(tuning);   // throws here, at start-up, rather than in the middle of a build
    // The same checked document every time: a rebuild reads exactly what start-up read.
    engine::SceneCatalog::Register("GameScene2", [tuning](engine::Scene& scene) { BuildGameScene(scene, ReadGameScene(tuning)); });
    engine::SceneCatalog::Register("Demo", [](engine::Scene& scene) { BuildDemoScene(scene); });
}

}  // namespace Scenes
