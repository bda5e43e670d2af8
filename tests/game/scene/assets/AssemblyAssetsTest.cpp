/*
 * Checks the lift levels read from the tuning: the shipped ones must give as many slots as the
 * largest level holds, and faulty ones must be refused with a message that names the file, the
 * field and the broken rule.
 */
#include "game/scene/assets/AssemblyAssets.h"

#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/GameFixture.h"

using Scenes::AssemblyAssets;
using Scenes::AssetError;
using Scenes::JsonNode;

TEST(AssemblyAssets, ShippedLiftLevelsReadAndGiveTheSlotsOfTheTopLevel)
{
    AssemblyAssets a = AssemblyAssets::Read(JsonNode::Load(Scenes::DefaultAssetDir() + "/tuning.json", "assets/tuning.json"));
    ASSERT_FALSE(a.liftLevels.empty());
    int top = 0;
    // Looks through every row instead of taking the last, so the check does not depend on the
    // levels being in rising order.
    for (const Area::BoxLiftAreaInfo& row : a.liftLevels) top = std::max(top, int(row.maxBoxCount));
    EXPECT_EQ(a.LiftSlots(), top);
}

TEST(AssemblyAssets, EachFaultNamesTheFileAndTheField)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The cooldown case has a sound first row, so its message must point at liftLevels[1].
    const Case cases[] = {
        {R"({})", "assets/tuning.json: liftLevels: missing"},
        {R"({"liftLevels": []})", "assets/tuning.json: liftLevels: expected at least one level"},
        {R"({"liftLevels": [{"maxBoxCount": 0, "cooldown": 1, "upgradePrice": 0}]})",
         "assets/tuning.json: liftLevels[0].maxBoxCount: expected an integer from 1 to 64; 0 is out of range"},
        {R"({"liftLevels": [{"maxBoxCount": 6, "cooldown": 1, "upgradePrice": 0}, {"maxBoxCount": 9, "cooldown": -1, "upgradePrice": 5}]})",
         "assets/tuning.json: liftLevels[1].cooldown: expected a number from 0 to 60; -1 is out of range"},
        {R"({"liftLevels": [{"maxBoxCount": 6, "cooldown": 1}]})", "assets/tuning.json: liftLevels[0].upgradePrice: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AssemblyAssets::Read(JsonNode::FromText(c.text, "assets/tuning.json"));
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no fault reported";
        } catch (const AssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
