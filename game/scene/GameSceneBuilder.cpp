/*
 * Turns the tuning document into a factory scene and registers that scene under its name.
 * Registration loads the document, reads it through once so that faults surface at start-up, and
 * hands a copy to the builder, which reads it afresh for each build. A build makes the shared core
 * first, then one area per production line, then the player, camera, staff manager and panels. The
 * order matters because later steps take objects that earlier ones return, and the tutorial steps
 * come after all of them.
 */
#include "game/scene/GameSceneBuilder.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/scene/GameObject.h"
#include "game/ai/StaffController.h"
#include "game/core/DataContainer.h"
#include "engine/scene/Scene.h"
#include "game/area/BoxArea.h"
#include "game/area/CustomerManager.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/player/PlayerController.h"
#include "game/scene/BuildAds.h"
#include "game/scene/BuildAreaOpening.h"
#include "game/scene/BuildAssembly.h"
#include "game/scene/BuildCamera.h"
#include "game/scene/BuildCore.h"
#include "game/scene/BuildFactoryFloor.h"
#include "game/scene/BuildFloor.h"
#include "game/scene/BuildHud.h"
#include "game/scene/BuildPanels.h"
#include "game/scene/BuildPlayer.h"
#include "game/scene/BuildProductionLine.h"
#include "game/scene/BuildSales.h"
#include "game/scene/BuildStationSigns.h"
#include "game/scene/BuildStaff.h"
#include "game/scene/BuildTutorialSteps.h"
#include "game/scene/BuildUpgradeStations.h"
#include "game/scene/DemoScene.h"

namespace Scenes {

std::string DefaultAssetDir() { return SCRAP_ASSET_DIR; }

// Tries the folder beside the executable, then the installed layout: for /opt/bin/game that is
// /opt/bin/assets, then /opt/share/scrapworks/assets. A folder counts only if it holds
// tuning.json. The error code overload makes an unreadable folder a plain miss instead of an
// exception.
std::string FindAssetDir(const std::string& executable)
{
    namespace fs = std::filesystem;
    const fs::path bin = fs::path(executable).parent_path();
    std::error_code ec;
    for (const fs::path& dir : {bin / "assets", bin / ".." / "share" / "scrapworks" / "assets"})
        if (fs::is_regular_file(dir / "tuning.json", ec)) return fs::weakly_canonical(dir, ec).string();
    return DefaultAssetDir();
}

GameSceneData ReadGameScene(const JsonNode& tuning)
{
    // The last three parts start empty because two of them are checked against the production
    // lines, which must be read first.
    GameSceneData data{tuning, CoreAssets::Read(tuning), LineAssets::Read(tuning), AssemblyAssets::Read(tuning), {}, {}, {}};
    data.areas = AreaAssets::Read(tuning, data.lines);
    data.tutorial = TutorialAssets::Read(tuning, data.lines);   // its targets stand on the lines
    data.ads = AdsAssets::Read(tuning);
    // The areas and the grinder levels come from different sections, so the count can be filled in
    // only once both are read.
    for (auto& area : data.core.areas) area->grinderLevelCount = int(data.lines.grinderLevels.size());
    return data;
}

namespace {

// Everything of one area under one object, so that opening the area is switching it on.
engine::GameObject& AreaContents(engine::Scene& scene, int areaID, std::initializer_list<engine::Component*> parts)
{
    engine::GameObject& contents = scene.CreateObject("Area" + std::to_string(areaID));
    // A null part is skipped, so a builder may leave one out.
    for (engine::Component* part : parts)
        if (part) part->gameObject().SetParent(&contents, true);
    return contents;
}

// One production area: its line from pile to machine, its sales floor, its three
// upgrade stations, its two workers (hired ones wait while their area is closed) and the
// way it opens.
AreaStaffParts BuildArea(engine::Scene& scene, CoreParts& core, const GameSceneData& data, const LineSpot& spot, const HallParts& hall)
{
    ProductionLineParts line = BuildProductionLine(scene, spot, data.lines);
    AssemblyParts assembly = BuildAssembly(scene, spot, data.assembly);
    SalesParts sales = BuildSalesFloor(scene, SalesSpotFor(spot.areaID, spot.origin));
    // The pieces must exist before they can be gathered, and the upgrade stations below are then
    // built straight into this object.
    engine::GameObject& contents = AreaContents(scene, spot.areaID, {line.pile, line.grinder, line.output, assembly.lift, assembly.machine,
                                                                     sales.sell, sales.money, sales.customers});
    BuildUpgradeStations(contents, *core.data, *line.grinder, *assembly.lift, *assembly.machine);
    // Every area's workers share the first staff record. Reading the tuning refuses an empty staff
    // list, so at(0) has a record to find.
    AreaStaffParts staff = BuildAreaStaff(scene, spot, line, *assembly.lift, *core.data->staffDatas.at(0));
    for (engine::GameObject* part : {staff.floor, &staff.junkCarrier->gameObject(), &staff.boxCarrier->gameObject()})
        part->SetParent(&contents, true);
    // Of() returns null for an area without an entry, but AreaAssets::Read has already insisted on
    // one for each line, so the dereference holds.
    BuildAreaOpening(scene, *data.areas.Of(spot.areaID), spot, contents, sales, data.areas.hall, hall);
    return staff;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, GameSceneData data)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "GameScene2";
    // The core assets are moved out here. Nothing below may read data.core again; the other parts
    // of data stay usable.
    CoreParts core = BuildCore(scene, std::move(data.core));
    BuildHud(scene, *core.canvas, *core.data);
    SetLinePools(*core.data);
    SetCarModels(*core.data, data.lines.lines);
    SetSalesPools(*core.data);
    const HallParts hall = BuildHallWall(scene, data.areas.hall);
    // Gathers each area's workers, in line order, for the staff manager built after the loop.
    std::vector<AreaStaffParts> staff;
    for (const LineSpot& spot : data.lines.lines) staff.push_back(BuildArea(scene, core, data, spot, hall));
    BuildFactoryFloor(scene, data.lines.lines);
    BuildPanelZone(scene, data.areas.playerPanelZone, false);
    BuildPanelZone(scene, data.areas.workerPanelZone, true);
    // The player starts on the walkway between the first line's pile and its grinder.
    const engine::Vec3 firstLine = data.lines.lines.empty() ? engine::Vec3(0) : data.lines.lines.front().origin;
    // With the first line at (10, 0, 0) the player starts at (7, 0, 2.9). Without lines the offset
    // counts from the world origin.
    PlayerParts player = BuildPlayer(scene, firstLine + engine::Vec3(-3, 0, 2.9f));
    BuildCamera(scene, player.player->transform());
    BuildFloor(scene, firstLine, 160);
    BuildStationSigns(scene);
    BuildStaffManager(scene, staff);
    BuildAds(scene, data.ads);
    BuildUpgradePanels(scene, data.ads);
    BuildTutorialSteps(scene, *core.canvas, *core.data, data.tutorial);   // last: its steps point at everything above
}

void RegisterGameScenes(const std::string& assetDir)
{
    JsonNode tuning = JsonNode::Load(assetDir + "/tuning.json", assetDir + "/tuning.json");
    ReadGameScene(tuning);   // throws here, at start-up, rather than in the middle of a build
    // Has to follow the read above: a member counts as unknown when nothing has asked for it, so
    // before that read nothing would have been marked. An unknown key is only logged and does not
    // stop the start.
    for (const std::string& member : tuning.UnreadMembers())
        engine::Log::Info("warning: " + tuning.file() + ": " + member + ": unknown key, ignored (misspelt?)");
    // The same checked document every time: a rebuild reads exactly what start-up read.
    engine::SceneCatalog::Register("GameScene2", [tuning](engine::Scene& scene) { BuildGameScene(scene, ReadGameScene(tuning)); });
    engine::SceneCatalog::Register("Demo", [](engine::Scene& scene) { BuildDemoScene(scene); });
}

}  // namespace Scenes
