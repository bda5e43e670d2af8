/*
 * Checks the production lines from two sides: bad values in the tuning must be refused with a
 * message that names the field, and the shipped values must give full piles and grinders at their
 * stored levels. The fault test runs the reader alone without a scene; the other builds the whole
 * game on a prepared store.
 */
#include "game/scene/factory/BuildProductionLine.h"

#include "engine/store/Prefs.h"
#include "game/area/GrinderManager.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/PileArea.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/AssetFaults.h"
#include "tests/support/GameFixture.h"

namespace {

using Scenes::JsonNode;

class ProductionLineScene : public testing_support::GameFixture {};

}  // namespace

TEST(LineAssets, EachFaultNamesTheFileAndTheField)
{
    testing_support::ExpectFaults("tuning.json", {
        {"/productionLines/lines/1/kind", R"("wood")", R"(productionLines.lines[1].kind: expected "metal" or "paint")"},
        {"/productionLines/lines/0/areaId", "9", "productionLines.lines[0].areaId: expected an integer from 0 to 3"},
        {"/productionLines/lines/1/areaId", "0", "productionLines.lines[1].areaId: another line already has this area number"},
        {"/productionLines/lines/0/origin", "[1, 2]", "productionLines.lines[0].origin: expected three numbers"},
        {"/productionLines/lines/0/origin", "[1e30, 0, 0]", "productionLines.lines[0].origin[0]: expected a number from -10000 to 10000; 1e+30 is out of range"},
        {"/productionLines/pileCount", "-1", "productionLines.pileCount: expected an integer from 0 to 200"},
        {"/grinderLevels", "[]", "grinderLevels: expected at least one level"},
        {"/grinderLevels/2/grindSpeed", "0", "grinderLevels[2].grindSpeed"},
    }, [](const JsonNode& tuning) { Scenes::LineAssets::Read(tuning); });
}

TEST_F(ProductionLineScene, TheShippedSceneFillsBothPilesAndEachGrinderReadsItsOwnLevel)
{
    // Both keys are stored before the build, so the scene starts from them as it would from an
    // earlier run.
    engine::Prefs::SetInt("Grinder1Level", 2);
    engine::Prefs::SetInt("OpeningArea1", 1);   // the first hall's paint line is open; the second hall is not
    JsonNode tuning = JsonNode::FromText(testing_support::ShippedAsset("tuning.json"), "assets/tuning.json");
    Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(tuning));
    Step(3.0);
    auto piles = scene().FindObjectsOfType<Area::PileArea>();
    ASSERT_EQ(piles.size(), 2u);
    int pileCount = tuning["productionLines"]["pileCount"].Int();
    for (auto* pile : piles) EXPECT_EQ(pile->currentPieceCount, pileCount) << pile->name();
    int metal = 0, paint = 0;
    // The conditional picks the counter itself, which is then incremented. Every piece in the
    // scene is counted, so a stray one outside the piles would break the totals below.
    for (auto* piece : scene().FindObjectsOfType<EnvironmentObjects::PieceBehaviours>())
        ++(piece->pieceType == General::PieceType::PaintPiece ? paint : metal);
    EXPECT_EQ(metal, pileCount);
    EXPECT_EQ(paint, pileCount);
    for (auto* grinder : scene().FindObjectsOfType<Area::GrinderManager>()) {
        // The stored level is a zero-based row: area 1 has level 2 and uses the third row, while
        // area 0 has nothing stored and uses the first. Comparing addresses below proves that the
        // row belongs to this grinder's own table.
        size_t row = grinder->areaID == 1 ? 2 : 0;
        EXPECT_EQ(grinder->currentGrinder, &grinder->grinders[row]) << "area " << grinder->areaID;
        EXPECT_EQ(grinder->isPaintGrinder, grinder->areaID == 1);
    }
}
