/*
 * Reads the tuning and layout documents into one data set, turns that into the ordered steps that
 * build the factory scene, and registers the scene with the catalogue. ReadGameScene gathers the
 * assets, GameSceneSteps places the lines and returns the steps, and the steps hand their results
 * on through a shared Build record. The core comes first, then one step for each line, then the
 * floor, the player and what depends on them, and last the tutorial and time away. The steps must
 * run once each, in that order, on the same scene.
 */
#include "game/scene/factory/GameSceneBuilder.h"

#include <filesystem>
#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ai/StaffController.h"
#include "game/area/BoxArea.h"
#include "game/area/CustomerManager.h"
#include "game/area/GrinderManager.h"
#include "game/area/MoneyArea.h"
#include "game/area/PileArea.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/core/DataContainer.h"
#include "game/player/PlayerController.h"
#include "game/scene/demos/DemoScene.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/factory/BuildAds.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/BuildAssembly.h"
#include "game/scene/factory/BuildCamera.h"
#include "game/scene/factory/BuildCore.h"
#include "game/scene/factory/BuildFactoryFloor.h"
#include "game/scene/factory/BuildFeedback.h"
#include "game/scene/factory/BuildFloor.h"
#include "game/scene/factory/BuildHud.h"
#include "game/scene/factory/BuildPanels.h"
#include "game/scene/factory/BuildPlayer.h"
#include "game/scene/factory/BuildProductionLine.h"
#include "game/scene/factory/BuildSales.h"
#include "game/scene/factory/BuildStaff.h"
#include "game/scene/factory/BuildStationSigns.h"
#include "game/scene/factory/BuildTimeAway.h"
#include "game/scene/factory/BuildTutorialSteps.h"
#include "game/scene/factory/BuildUpgradeStations.h"

namespace Scenes {

std::string DefaultAssetDir() { return SCRAP_ASSET_DIR; }

// Goes from the program's folder to its sibling: /usr/bin/game gives /usr/share/scrapworks/assets.
// The folder need not exist, since weakly_canonical accepts missing parts, and an error yields an
// empty string rather than an exception.
std::string InstalledAssetDir(const std::string& executable)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    return fs::weakly_canonical(fs::path(executable).parent_path() / ".." / "share" / "scrapworks" / "assets", ec).string();
}

// Tries the folder beside the program first, then the installed one, and takes the first that
// holds a tuning.json. With the error code passed in, a folder that can't be examined counts as
// not found and the search goes on. The built-in default is returned without a look at whether it
// exists.
std::string FindAssetDir(const std::string& executable)
{
    namespace fs = std::filesystem;
    const fs::path bin = fs::path(executable).parent_path();
    std::error_code ec;
    for (const fs::path& dir : {bin / "assets", fs::path(InstalledAssetDir(executable))})
        if (fs::is_regular_file(dir / "tuning.json", ec)) return fs::weakly_canonical(dir, ec).string();
    return DefaultAssetDir();
}

GameSceneData ReadGameScene(const JsonNode& tuning)
{
    // The values are matched to the members by position, so a member added to or moved in
    // GameSceneData changes this list too. The empty slots are filled below, or keep their
    // defaults, because some readers need the lines that are read here.
    GameSceneData data{tuning, CoreAssets::Read(tuning), LineAssets::Read(tuning), AssemblyAssets::Read(tuning), {}, {}, {}, TimeAwayAssets::Read(tuning), {}};
    data.areas = AreaAssets::Read(tuning, data.lines);
    data.tutorial = TutorialAssets::Read(tuning, data.lines);   // its targets stand on the lines
    data.ads = AdsAssets::Read(tuning);
    if (data.ads.moneyPilePosition) data.layout.moneyPile = *data.ads.moneyPilePosition;
    // The number of grinder levels is known only from the lines, so it is copied into each area's
    // data here, before the core assets are handed to a build.
    for (auto& area : data.core.areas) area->grinderLevelCount = int(data.lines.grinderLevels.size());
    return data;
}

GameSceneData ReadGameScene(const JsonNode& tuning, const JsonNode& layout)
{
    GameSceneData data = ReadGameScene(tuning);
    // Replaces the whole layout, including the money pile's place set by the other overload, which
    // is why the older position is passed in again.
    data.layout = LayoutAssets::Read(layout, data.lines, data.ads.moneyPilePosition);
    return data;
}

namespace {

// Everything of one area under one object, so that opening the area is switching it on.
engine::GameObject& AreaContents(engine::Scene& scene, int areaID, std::initializer_list<engine::Component*> parts)
{
    engine::GameObject& contents = scene.CreateObject("Area" + std::to_string(areaID));
    // Null parts are skipped, so a line that lacks one of these still gets its contents object.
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
    SalesParts sales = BuildSalesFloor(scene, SalesSpotFor(spot));
    // Gathered before the stations are built, because they are created directly under this object.
    // The workers come later still and are moved under it by the loop below.
    engine::GameObject& contents = AreaContents(scene, spot.areaID, {line.pile, line.grinder, line.output, assembly.lift, assembly.machine,
                                                                     sales.sell, sales.money, sales.customers});
    BuildUpgradeStations(contents, *core.data, spot.parts, *line.grinder, *assembly.lift, *assembly.machine);
    AreaStaffParts staff = BuildAreaStaff(scene, spot, line, *assembly.lift, *core.data->staffDatas.at(0), data.layout.carriedStack);
    for (engine::GameObject* part : {staff.floor, &staff.junkCarrier->gameObject(), &staff.boxCarrier->gameObject()})
        part->SetParent(&contents, true);
    // Comes after everything has been put under `contents`, the object that opening the area
    // switches on. The area list must have an entry for this line's area, since the result of Of
    // is dereferenced.
    BuildAreaOpening(scene, *data.areas.Of(spot.areaID), spot, contents, sales, data.areas.hall, data.layout.hall, hall);
    return staff;
}

}  // namespace

// Returns the steps without running them: one for the core, one for each line and two closing
// ones, so two lines give five steps.
std::vector<engine::SceneLoad::Step> GameSceneSteps(GameSceneData data)
{
    // What one step makes and a later one wires, kept between the steps.
    struct Build {
        GameSceneData data;
        CoreParts core;
        HallParts hall;
        std::vector<AreaStaffParts> staff;
    };
    // Done before the data goes into the shared record, so that every step, from the hall wall to
    // the floor, works with the lines where the layout puts them.
    data.lines.lines = data.layout.Place(std::move(data.lines.lines));
    // The steps run after this function has returned, so they own the record together, and it
    // lives until the last of them is gone.
    auto b = std::make_shared<Build>(Build{std::move(data), {}, {}, {}});
    using Scene = engine::Scene;
    std::vector<engine::SceneLoad::Step> steps;
    steps.push_back([b](Scene& scene) {
        scene.name = kFactoryScene;
        // Moves the core assets out of the record, so later steps have to go through b->core and
        // not b->data.core. It also means that a list of steps can build only one scene.
        b->core = BuildCore(scene, std::move(b->data.core));
        BuildHud(scene, *b->core.canvas, *b->core.data);
        SetLinePools(*b->core.data);
        SetCarModels(*b->core.data, b->data.lines.lines);
        SetSalesPools(*b->core.data);
        b->hall = BuildHallWall(scene, b->data.layout.hall, FactoryFloorSpan(b->data.lines.lines, b->data.layout.floor));
    });
    // `i` is captured by value, as the loop is over when the step runs. The list order matters
    // beyond this file: the tutorial takes the first pile of a kind in the scene to be the first
    // line's.
    for (size_t i = 0; i < b->data.lines.lines.size(); ++i)
        steps.push_back([b, i](Scene& scene) { b->staff.push_back(BuildArea(scene, b->core, b->data, b->data.lines.lines[i], b->hall)); });
    steps.push_back([b](Scene& scene) {
        const auto& lines = b->data.lines.lines;
        const LayoutAssets& layout = b->data.layout;
        BuildFactoryFloor(scene, lines, layout.floor);
        BuildPanelZone(scene, layout.playerPanelZone, false);
        BuildPanelZone(scene, layout.workerPanelZone, true);
        // The camera and the feedback below take the player's transform, and the tutorial step
        // looks the player up in the scene, so the player has to be built ahead of them all.
        PlayerParts player = BuildPlayer(scene, layout.playerStart, {}, layout.carriedStack);
        BuildCamera(scene, player.player->transform());
        BuildFloor(scene, 160, lines, layout);
        BuildStationSigns(scene);
        BuildFeedback(scene, *b->core.canvas, player.player->transform());
        // Needs the workers of every area, which the line steps have collected in b->staff by now.
        BuildStaffManager(scene, b->staff);
        BuildAds(scene, b->data.ads, b->data.layout.moneyPile);
        BuildUpgradePanels(scene, b->data.ads);
    });
    // Last: the tutorial's steps point at everything above, and time away runs the whole factory.
    steps.push_back([b](Scene& scene) {
        BuildTutorialSteps(scene, *b->core.canvas, *b->core.data, b->data.tutorial);
        BuildTimeAway(scene, *b->core.canvas, b->data.timeAway);
    });
    return steps;
}

void BuildGameScene(engine::Scene& scene, GameSceneData data)
{
    // Stays open until the function returns, so that all the steps run inside a single build of
    // the scene.
    engine::Scene::BuildScope build(scene);
    for (const engine::SceneLoad::Step& step : GameSceneSteps(std::move(data))) step(scene);
}

void RegisterGameScenes(const std::string& assetDir)
{
    JsonNode tuning = JsonNode::Load(assetDir + "/tuning.json", assetDir + "/tuning.json");
    // Throws here, at start-up, rather than in the middle of a build.
    const GameSceneData checked = ReadGameScene(tuning);
    JsonNode layoutFile = JsonNode::Load(assetDir + "/factory.json", assetDir + "/factory.json");
    // The result is dropped on purpose: the call checks the layout against the lines at start-up,
    // and the scene reads it again when it is built.
    LayoutAssets::Read(layoutFile, checked.lines, checked.ads.moneyPilePosition);
    if (checked.ads.moneyPilePosition)
        engine::Log::Info("warning: " + tuning.file() + ": ads.moneyPile.position: the money pile's place is \"moneyPile\" in " + layoutFile.file() +
                          " now; this older key still counts while it is here");
    // Has to come after both documents have been read above, since a key counts as unknown here
    // when no reader has asked for it.
    for (const JsonNode& file : {tuning, layoutFile})
        for (const std::string& member : file.UnreadMembers())
            engine::Log::Info("warning: " + file.file() + ": " + member + ": unknown key, ignored (misspelt?)");
    // The same checked documents every time: a rebuild reads exactly what start-up read.
    engine::SceneCatalog::RegisterSteps(kFactoryScene, [tuning, layoutFile] { return GameSceneSteps(ReadGameScene(tuning, layoutFile)); });
    engine::SceneCatalog::Register("Demo", [](engine::Scene& scene) { BuildDemoScene(scene); });
    RegisterLibraryDemos();
}

}  // namespace Scenes
