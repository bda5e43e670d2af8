#include "game/scene/assets/AssetReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/scene/factory/GameSceneBuilder.h"

using Scenes::JsonNode;

TEST(JsonNode, MembersNoReaderAskedForAreListedButSkippedSectionsAreNot)
{
    JsonNode doc = JsonNode::FromText(R"({"wallet": {"moneyAmount": 5, "moneyAmout": 7},
                                          "lines": [{"areaId": 0, "orign": [0, 0, 0]}, {"areaId": 1}],
                                          "optional": {"x": 1}, "skipped": {"a": 1, "b": 2}, "typo": 3})",
                                      "t.json");
    doc["wallet"]["moneyAmount"].Int();
    for (size_t i = 0; i < doc["lines"].size(); ++i) doc["lines"][i]["areaId"].Int();
    EXPECT_EQ(doc["optional"].IntOr("x", 0), 1) << "asked for with a fallback counts as read";
    doc.Has("skipped");
    EXPECT_EQ(doc.UnreadMembers(), (std::vector<std::string>{"wallet.moneyAmout", "lines[0].orign", "typo"}));
}

TEST(JsonNode, AMisspeltKeyInTheShippedTuningIsFound)
{
    std::ifstream in(Scenes::DefaultAssetDir() + "/tuning.json");
    auto doc = engine::JsonValue::parse(in);
    doc["productionLines"]["pileCont"] = 3;
    JsonNode tuning = JsonNode::FromText(doc.dump(), "assets/tuning.json");
    Scenes::ReadGameScene(tuning);
    EXPECT_EQ(tuning.UnreadMembers(), (std::vector<std::string>{"productionLines.pileCont"}));
}
