#include "game/scene/assets/AreaAssets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/Json.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"

namespace {

std::string ShippedTuningText()
{
    std::ifstream in(Scenes::DefaultAssetDir() + "/tuning.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AreaAssets, TheShippedFactoryOpensAreaZeroAtStartOneByCarsAndTheSecondHallThroughOpener101)
{
    Scenes::GameSceneData data = Scenes::ReadGameScene(Scenes::JsonNode::FromText(ShippedTuningText(), "assets/tuning.json"));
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
    struct Case {
        std::string pointer, value, message;
    };
    const Case cases[] = {
        {"/areaOpening/areas/1/opens", R"("never")", R"(areaOpening.areas[1].opens: expected "start", "carCount" or "bought")"},
        {"/areaOpening/areas/3/myID", "101", "areaOpening.areas[3].myID: another area opener has this number"},
        {"/areaOpening/areas/3/areaId", "2", "areaOpening.areas[3].areaId: this area is already listed"},
        {"/areaOpening/areas/2/price", "0", "areaOpening.areas[2].price"},
        {"/areaOpening/secondHall/opener", "7", "areaOpening.secondHall.opener: no area is bought through this opener"},
        {"/areaOpening/secondHall/doorX", "60", "areaOpening.secondHall.doorX: the door must lie within the wall"},
        {"/areaOpening/panelZones/player", "[1, 2]", "areaOpening.panelZones.player: expected three numbers"},
    };
    for (const Case& c : cases) {
        auto doc = engine::JsonValue::parse(ShippedTuningText());
        doc[engine::JsonValue::json_pointer(c.pointer)] = engine::JsonValue::parse(c.value);
        std::string fault;
        try {
            Scenes::ReadGameScene(Scenes::JsonNode::FromText(doc.dump(), "assets/tuning.json"));
        } catch (const Scenes::AssetError& e) {
            fault = e.what();
        }
        EXPECT_NE(fault.find("assets/tuning.json: " + c.message), std::string::npos) << c.pointer << " gave: " << fault;
    }
    // A line without its entry.
    auto doc = engine::JsonValue::parse(ShippedTuningText());
    doc["areaOpening"]["areas"].erase(3);
    EXPECT_THROW(Scenes::ReadGameScene(Scenes::JsonNode::FromText(doc.dump(), "assets/tuning.json")), Scenes::AssetError);
}

}  // namespace
