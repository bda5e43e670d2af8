/*
 * Checks how areas come to be opened, both as shipped and when the tuning is faulty. The first
 * test reads the shipped tuning and looks areas up by number, and the second hands ExpectFaults a
 * table of edits, each a path into the JSON, a new value and the expected message.
 */
#include "game/scene/assets/AreaAssets.h"

#include <gtest/gtest.h>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/AssetFaults.h"

namespace {

TEST(AreaAssets, TheShippedFactoryOpensAreaZeroAtStartOneByCarsAndTheSecondHallThroughOpener101)
{
    Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::FromText(testing_support::ShippedAsset("tuning.json"), "assets/tuning.json"));
    // Stops the test if a line is missing, before the entries of areas 0 to 3 are dereferenced.
    ASSERT_EQ(data.lines.lines.size(), 4u);
    EXPECT_EQ(data.areas.Of(0)->way, Scenes::AreaOpening::Way::AtStart);
    EXPECT_EQ(data.areas.Of(1)->way, Scenes::AreaOpening::Way::ByCarCount);
    EXPECT_EQ(data.areas.Of(2)->way, Scenes::AreaOpening::Way::Bought);
    EXPECT_EQ(data.areas.Of(2)->openerID, 101);
    EXPECT_EQ(data.areas.hall.openerID, 101);
    EXPECT_EQ(data.areas.Of(3)->way, Scenes::AreaOpening::Way::Bought);
    EXPECT_LT(data.areas.Of(2)->price, data.areas.Of(3)->price) << "the second area bought costs more than the first";
}

TEST(AreaAssets, AFaultyOpeningStopsStartUpNamingTheField)
{
    // A value of "-" takes the member out, so the line of area 3 is left without an entry. Number
    // 101 clashes because area 2 already uses it.
    testing_support::ExpectFaults("tuning.json", {
        {"/areaOpening/areas/1/opens", R"("never")", R"(areaOpening.areas[1].opens: expected "start", "carCount" or "bought")"},
        {"/areaOpening/areas/3/myID", "101", "areaOpening.areas[3].myID: another area opener has this number"},
        {"/areaOpening/areas/3/areaId", "2", "areaOpening.areas[3].areaId: this area is already listed"},
        {"/areaOpening/areas/2/price", "0", "areaOpening.areas[2].price"},
        {"/areaOpening/areas/3", "-", "areaOpening.areas: no entry for the line of area 3"},
        {"/areaOpening/secondHall/opener", "7", "areaOpening.secondHall.opener: no area is bought through this opener"},
    }, [](const Scenes::JsonNode& tuning) { Scenes::ReadGameScene(tuning); });
}

}  // namespace
