/*
 * Checks that faults in the core tuning, from car lines and player levels to pools and customers,
 * are refused with a message that leads to the field. Most of the work is a table of single edits
 * to the shipped tuning, which ExpectFaults runs through the reader given at its end. A second
 * test covers text that is not JSON and a file that does not exist.
 */
#include "game/scene/assets/CoreAssets.h"

#include <gtest/gtest.h>

#include "game/scene/assets/AssetReader.h"
#include "tests/support/AssetFaults.h"

using Scenes::AssetError;
using Scenes::JsonNode;

TEST(CoreAssets, EachFaultNamesTheFileAndTheField)
{
    testing_support::ExpectFaults("tuning.json", {
        {"/carLines/0/2/sellPrice/1", R"("x")", "carLines[0][2].sellPrice[1]: expected a number"},
        {"/carLines/1/0/sellPrice", "[90, 50]", "carLines[1][0].sellPrice: expected a lowest price from 0 up to the highest"},
        {"/carLines/0/0/sellPrice", "[1000000, 2000000]", "carLines[0][0].sellPrice[0]: expected a number from 0 to 100000; 1000000 is out of range"},
        {"/player/movementSpeeds/0/movementSpeed", "0", "player.movementSpeeds[0].movementSpeed: expected a number from 0.5 to 50; 0 is out of range"},
        {"/staff/0/staffSpeedLevels/1/speed", "80", "staff[0].staffSpeedLevels[1].speed: expected a number from 0.5 to 50; 80 is out of range"},
        {"/areas", "[]", "areas: expected at least one area"},
        {"/carLines/0/1/carLevel", "9", "carLines[0][1].carLevel: expected an integer from 0 to 3; 9 is out of range"},
        {"/carLines/0/1/maxBoxCount", "[6, 0, 12, 16]", "carLines[0][1].maxBoxCount[1]: expected an integer from 1 to 2147483647; 0 is out of range"},
        {"/carLines/2", R"([])", "carLines[2]: expected at least one car kind, and as many as line 0 has"},
        {"/carLines/3", R"({})", "carLines[3]: expected an array"},
        {"/player/movementSpeedLevel", "9", "player.movementSpeedLevel: expected an integer from 0 to 7; 9 is out of range"},
        {"/player/boxCapacities", "[]", "player.boxCapacities: expected at least one row"},
        {"/player/magnetCapacities/1/upgradePrice", "1.5", "player.magnetCapacities[1].upgradePrice: expected an integer"},
        {"/staff/0/staffCountLevels", "-", "staff[0].staffCountLevels: missing"},
        {"/wallet/moneyAmount", "3000000000", "wallet.moneyAmount: 3000000000 is out of range for a 32-bit integer"},
        {"/areas/1/name", R"("Area0")", "areas[1].name: another area already has the name \"Area0\""},
        {"/areas/2/areaId", "1", "areas[2].areaId: another area already has the number 1"},
        {"/areas/1/areaId", "-7", "areas[1].areaId: expected an integer from 0 to 999; -7 is out of range"},
        {"/pools/boxPool/name", R"("Money")", "pools.moneyPool.name: another pool already has the name \"Money\""},
        {"/pools/customerPool/model/mesh", R"("Teapot")", "pools.customerPool.model.mesh: expected one of Cube, Sphere, Cylinder, Capsule"},
        {"/pools/moneyPool/model/color", "[1, 2, 0]", "pools.moneyPool.model.color[1]: expected a number from 0 to 1; 2 is out of range"},
        {"/customers/customerAvatars/0/gender", R"("Robot")", "customers.customerAvatars[0].gender: expected Male or Female"},
    }, [](const JsonNode& tuning) { Scenes::CoreAssets::Read(tuning); });
}

TEST(CoreAssets, ABrokenOrMissingFileIsNamed)
{
    try {
        // The text breaks off inside an array, so parsing itself fails before any field is read.
        JsonNode::FromText(R"({"areas": [)", "assets/tuning.json");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        // rfind from position 0 matches only at the very start, which makes this a prefix test.
        // The rest of the message is left open.
        EXPECT_EQ(std::string(e.what()).rfind("assets/tuning.json: not valid JSON", 0), 0u) << e.what();
    }
    EXPECT_THROW(JsonNode::Load("/nonexistent/tuning.json", "assets/tuning.json"), AssetError);
}
