#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "game/scene/assets/AssemblyAssets.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/BuildAssembly.h"
#include "game/scene/factory/BuildCore.h"
#include "game/scene/factory/BuildHud.h"
#include "game/scene/factory/BuildProductionLine.h"
#include "game/scene/factory/BuildSales.h"
#include "game/scene/assets/CoreAssets.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/scene/assets/LineAssets.h"

namespace testing_support {

// The factory's first production line and its sales floor, built as the factory scene
// builds them from the shipped tuning, with the core and the interface they need.
struct FirstLine {
    Scenes::LineSpot spot;
    General::DataContainer* data = nullptr;
    Scenes::ProductionLineParts line;
    Scenes::AssemblyParts cars;
    Scenes::SalesParts sales;

    // Call it inside the scene's build.
    static FirstLine Build(engine::Scene& scene)
    {
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::JsonNode tuning = Scenes::JsonNode::Load(file, file);
        Scenes::LineAssets lines = Scenes::LineAssets::Read(tuning);
        Scenes::AssemblyAssets assembly = Scenes::AssemblyAssets::Read(tuning);
        FirstLine first;
        first.spot = lines.lines.at(0);
        Scenes::CoreParts core = Scenes::BuildCore(scene, Scenes::CoreAssets::Read(tuning));
        first.data = core.data;
        Scenes::BuildHud(scene, *core.canvas, *core.data);
        Scenes::SetLinePools(*first.data);
        Scenes::SetSalesPools(*first.data);
        Scenes::SetCarModels(*first.data, lines.lines);
        first.line = Scenes::BuildProductionLine(scene, first.spot, lines);
        first.cars = Scenes::BuildAssembly(scene, first.spot, assembly);
        first.sales = Scenes::BuildSalesFloor(scene, Scenes::SalesSpotFor(first.spot));
        return first;
    }
};

}  // namespace testing_support
