#include "game/scene/assets/LayoutAssets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/Json.h"
#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/BuildFactoryFloor.h"
#include "game/scene/factory/GameSceneBuilder.h"

namespace {

std::string ShippedLayoutText()
{
    std::ifstream in(Scenes::DefaultAssetDir() + "/factory.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Props are looks without colliders: inside the halls a figure would walk through them.
TEST(LayoutAssets, TheShippedPropsStandOutsideTheFactoryFloor)
{
    const auto layout = Scenes::LayoutAssets::Read(Scenes::JsonNode::FromText(ShippedLayoutText(), "assets/factory.json"));
    std::ifstream in(Scenes::DefaultAssetDir() + "/tuning.json");
    const std::string tuning((std::istreambuf_iterator<char>(in)), {});
    const auto lines = Scenes::ReadGameScene(Scenes::JsonNode::FromText(tuning, "assets/tuning.json")).lines.lines;
    const auto [low, high] = Scenes::FactoryFloorSpan(lines);
    EXPECT_FALSE(layout.props.empty());
    for (const Scenes::PropPlacement& prop : layout.props) {
        const bool inside = prop.at.x > low.x - 2 && prop.at.x < high.x + 2 && prop.at.z > low.z - 2 && prop.at.z < high.z + 2;
        EXPECT_FALSE(inside) << prop.model << " at " << prop.at.x << ", " << prop.at.z;
    }
}

TEST(LayoutAssets, AFaultyPropStopsStartUpNamingItsPath)
{
    struct Case {
        std::string pointer, value, message;
    };
    const Case cases[] = {
        {"/props/1/model", R"("castle")", "props[1].model: expected the name of a model in assets/models"},
        {"/props/1/model", "7", "props[1].model: expected a string"},
        {"/props/2/at", "[1, 2]", "props[2].at: expected three numbers"},
        {"/props/2/at/1", R"("up")", "props[2].at[1]: expected a number"},
        {"/props/0/turn", R"("left")", "props[0].turn: expected a number"},
        {"/props", "{}", "props: expected an array"},
    };
    for (const Case& c : cases) {
        auto doc = engine::JsonValue::parse(ShippedLayoutText());
        doc[engine::JsonValue::json_pointer(c.pointer)] = engine::JsonValue::parse(c.value);
        std::string fault;
        try {
            Scenes::LayoutAssets::Read(Scenes::JsonNode::FromText(doc.dump(), "assets/factory.json"));
        } catch (const Scenes::AssetError& e) {
            fault = e.what();
        }
        EXPECT_NE(fault.find("assets/factory.json: " + c.message), std::string::npos) << c.pointer << " gave: " << fault;
    }
}

}  // namespace
