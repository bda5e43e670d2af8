/*
 * Checks that a faulty tutorial step stops the registration of the game's scenes with a message
 * naming the file and field. Each case edits the shipped tuning, writes it to a folder of its own
 * and registers the scenes from there, so the fault travels the same way as at start-up.
 */
#include "game/scene/assets/TutorialAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/StoreFiles.h"

namespace {

std::string ShippedTuningText()
{
    std::ifstream in(Scenes::DefaultAssetDir() + "/tuning.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(TutorialAssets, ABrokenStepStopsStartUpNamingTheFileAndTheField)
{
    struct Case {
        std::string pointer, value, message;
    };
    // Steps count from 0, and a target may serve only one step: "metal pile" fails at step 3
    // because step 0 has it.
    const Case cases[] = {
        {"/tutorial/2/target", R"("metal conveyor")", R"(tutorial[2].target: unknown target "metal conveyor")"},
        {"/tutorial/0/target", R"("wood pile")", R"(tutorial[0].target: unknown target "wood pile")"},
        {"/tutorial/0/target", R"("metal")", R"(tutorial[0].target: unknown target "metal")"},
        {"/tutorial/3/target", R"("metal pile")", R"(tutorial[3].target: "metal pile" is already step 0)"},
        // Metal lines only: the paint steps have no line to stand on.
        {"/productionLines/lines", R"([{"areaId": 0, "kind": "metal", "origin": [0, 0, 0]}, {"areaId": 2, "kind": "metal", "origin": [0, 0, -36]}])",
         "tutorial[6].target: no paint line in productionLines.lines"},
        {"/tutorial/1/neededCar", "-1", "tutorial[1].neededCar: expected an integer from 0"},
        {"/tutorial/4/cameraSeconds", R"("long")", "tutorial[4].cameraSeconds: expected a number"},
        {"/tutorial/5/hint", "7", "tutorial[5].hint: expected a string"},
        {"/tutorial", "{}", "tutorial: expected an array"},
    };
    for (const Case& c : cases) {
        auto doc = nlohmann::ordered_json::parse(ShippedTuningText());
        // The value is parsed as JSON, so a text needs its own quotes inside the raw string.
        doc[nlohmann::ordered_json::json_pointer(c.pointer)] = nlohmann::ordered_json::parse(c.value);
        testing_support::TempFolder folder;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before it is read below.
        std::ofstream(folder.File("tuning.json")) << doc.dump(2);
        std::string fault;
        try {
            Scenes::RegisterGameScenes(folder.path().string());
        } catch (const Scenes::AssetError& e) {
            fault = e.what();
        }
        // If nothing was thrown, `fault` is still empty and the search fails, so this also catches
        // a fault that went unreported.
        EXPECT_NE(fault.find(folder.File("tuning.json") + ": " + c.message), std::string::npos) << c.pointer << " gave: " << fault;
    }
}
