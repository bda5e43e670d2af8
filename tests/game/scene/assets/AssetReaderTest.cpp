/*
 * Plants a misspelt key in the shipped tuning and expects it to be the one member left unread.
 */
#include "game/scene/assets/AssetReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "game/scene/factory/GameSceneBuilder.h"

using Scenes::JsonNode;

TEST(JsonNode, AMisspeltKeyInTheShippedTuningIsFound)
{
    std::ifstream in(Scenes::DefaultAssetDir() + "/tuning.json");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["productionLines"]["pileCont"] = 3;
    JsonNode tuning = JsonNode::FromText(doc.dump(), "assets/tuning.json");
    // Must run first: a member counts as unread until a reader asks for it.
    Scenes::ReadGameScene(tuning);
    EXPECT_EQ(tuning.UnreadMembers(), (std::vector<std::string>{"productionLines.pileCont"}));
}
