/*
 * Changes single values in the shipped layout, builds the whole factory from the result and
 * measures where things stand. The tests cover stations, piles, floors, the wall between the
 * halls, the customers' way in, the shapes inside a line and the carried stacks. Expected numbers
 * follow from the changed values together with the shipped ones left alone, so editing the shipped
 * layout can require new numbers here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/systems/Systems.h"
#include "game/area/CustomerManager.h"
#include "game/area/GrinderManager.h"
#include "engine/path/SmoothPath.h"
#include "game/area/PileArea.h"
#include "game/player/BoxCarryController.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/upgrade/BoxLiftUpgradeArea.h"
#include "game/upgrade/MoneyInteraction.h"
#include "tests/support/AssetFaults.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vec3;

class FactoryLayout : public testing_support::GameFixture {
protected:
    // The factory built from the shipped tuning and the shipped layout with `changes`
    // ({pointer, value} pairs) made to it.
    void Build(const std::vector<std::pair<std::string, std::string>>& changes)
    {
        std::string layout = testing_support::ShippedAsset("factory.json");
        // Changes are applied one after another to the text in memory, so a later one works on the
        // result of those before it.
        for (const auto& [pointer, value] : changes) layout = testing_support::WithChange(layout, pointer, value);
        Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::FromText(testing_support::ShippedAsset("tuning.json"), "assets/tuning.json"),
                                                              Scenes::JsonNode::FromText(layout, "assets/factory.json")));
        StepFrames(1);
    }
};

TEST_F(FactoryLayout, AStationOrAPileMovedInTheFileStandsThereInTheGame)
{
    // Area 1's lift station two metres further out on the walkway and its workers' floor
    // two metres longer, every pile a metre back.
    Build({{"/areas", R"([{"areaId": 1, "liftStation": [0, 0, 5.9], "workFloorTo": [14, 0, 3.5]}])"}, {"/line/pile", "[-7, 0, -1]"}});
    const auto stations = scene().FindObjectsOfType<Area::BoxLiftUpgradeArea>(true);
    ASSERT_EQ(stations.size(), 4u);
    for (const Area::BoxLiftUpgradeArea* station : stations) {
        // Measured from the line's own box area, so the line's position in the factory cancels out
        // and one number fits all lines.
        const Vec3 offset = station->moneyInteractionArea->transform().position() - station->myBoxArea->transform().position();
        const float out = station->gameObject().name == "LiftStation1" ? 5.9f : 3.9f;
        EXPECT_NEAR(offset.z, out, 1e-4f) << station->gameObject().name;
        EXPECT_NEAR(offset.x, 0, 1e-4f) << station->gameObject().name;
    }
    std::vector<float> pileZ;
    for (const Area::PileArea* pile : scene().FindObjectsOfType<Area::PileArea>(true)) {
        EXPECT_NEAR(pile->transform().position().x, -7, 1e-4f);
        pileZ.push_back(pile->transform().position().z);
    }
    // Sorted so that the order in which the scene returns the piles doesn't matter. Each value is
    // the line's z plus the pile's -1, for example -16 - 1 = -17.
    std::sort(pileZ.begin(), pileZ.end());
    EXPECT_EQ(pileZ, (std::vector<float>{-53, -37, -17, -1})) << "the lines stand at z 0, -16, -36 and -52";
    int floors = 0;
    for (const engine::NavMeshSurface* floor : scene().FindObjectsOfType<engine::NavMeshSurface>(true)) {
        const std::string& name = floor->gameObject().name;
        if (name != "WorkFloor0" && name != "WorkFloor1") continue;
        ++floors;
        // The near end stays put and the far end moves: 0.5 - 23/2 and 1.5 - 25/2 are both -11,
        // while the right edges are 12 and 14, the latter being the x given in the file.
        const bool longer = name == "WorkFloor1";
        EXPECT_FLOAT_EQ(floor->size.x, longer ? 25 : 23) << name;
        EXPECT_FLOAT_EQ(floor->center.x, longer ? 1.5f : 0.5f) << name;
        EXPECT_FLOAT_EQ(floor->center.z, -0.5f) << name;
    }
    // Without this count the loop would pass even if neither floor had been found by its name.
    EXPECT_EQ(floors, 2);
}

// The wall between the halls ends at the outer side walls, which stand on the floor's edges.
TEST_F(FactoryLayout, TheHallWallRunsFromSideWallToSideWall)
{
    Build({{"/floor/right", "26"}, {"/hall/doorX", "5"}});
    // The limits start inverted, so the first piece replaces both and the following ones widen the
    // span.
    float from = 1e9f, to = -1e9f;
    for (const char* name : {"WallLeft", "DoorBarrier", "WallRight"}) {
        engine::GameObject* piece = scene().Find(name);
        ASSERT_NE(piece, nullptr) << name;
        const float half = piece->GetComponent<engine::BoxCollider>()->size.x / 2;
        from = std::min(from, piece->transform().position().x - half);
        to = std::max(to, piece->transform().position().x + half);
        EXPECT_FLOAT_EQ(piece->transform().position().z, -25) << name;
    }
    EXPECT_FLOAT_EQ(from, -14);
    EXPECT_FLOAT_EQ(to, 26);
    EXPECT_FLOAT_EQ(scene().Find("DoorBarrier")->transform().position().x, 5);
}

// The customers come in from the yard past the hall's side wall: the walls that keep the
// player in must not cut their walk from where they appear to the desk.
TEST_F(FactoryLayout, CustomersWalkFromWhereTheyAppearToTheDeskThroughTheHallsWall)
{
    Build({});
    const engine::NavMesh& mesh = engine::Systems::current().get<engine::NavMeshSystem>().mesh();
    int lines = 0;
    for (const Area::CustomerManager* customers : scene().FindObjectsOfType<Area::CustomerManager>()) {
        ++lines;
        const Vec3 from = customers->spawnPos->position(), to = customers->positions.front()->position();
        // The start has to lie beyond the wall; otherwise the path would never cross it and the
        // test would prove nothing.
        ASSERT_GT(from.x, scene().Find("EdgeRight")->transform().position().x) << "they appear out in the yard";
        const std::vector<Vec3> path = mesh.FindPath(from, to, 0.5f);
        ASSERT_FALSE(path.empty()) << customers->gameObject().name;
        // A path that isn't empty could still end early, so its last point is compared with the
        // desk as well.
        EXPECT_LT(engine::Math::Distance(path.back(), to), 0.5f) << customers->gameObject().name << " stops short of the desk";
    }
    EXPECT_GT(lines, 0);
}

// The shapes inside a line's parts come from the file too: a wider bin, slots further
// apart, a single way for the boxes.
TEST_F(FactoryLayout, TheBinTheOutputSlotsAndTheBoxPathsAreTheFiles)
{
    // The box paths are nested three deep: a list of paths, each a list of points, each with x, y
    // and z. Here there is one path with two points.
    Build({{"/shapes/bin/size", "[4, 0.8, 3.5]"},
           {"/shapes/outputSlots", R"({"across": 1.2, "along": 1.0})"},
           {"/shapes/boxPaths", "[[[1.2, 0.7, 0], [3.4, 0.35, 0]]]"}});
    const Area::PileArea* pile = scene().FindObjectOfType<Area::PileArea>(true);
    ASSERT_NE(pile, nullptr);
    const engine::GameObject* right = nullptr;
    for (const engine::Transform* child : pile->transform().children())
        if (child->gameObject().name == "BinWallRight") right = &child->gameObject();
    ASSERT_NE(right, nullptr);
    // The wall is 0.2 thick and lies inside the bin's size: 4/2 - 0.2/2 = 1.9 across. Its centre
    // is at half the height, 0.8/2 = 0.4.
    EXPECT_FLOAT_EQ(right->transform().localPosition().x, 1.9f);
    EXPECT_FLOAT_EQ(right->transform().localPosition().y, 0.4f);
    EXPECT_EQ(right->GetComponent<engine::BoxCollider>()->size, Vec3(0.2f, 0.8f, 3.5f));

    const Area::GrinderManager* grinder = scene().FindObjectOfType<Area::GrinderManager>(true);
    ASSERT_NE(grinder, nullptr);
    ASSERT_GE(grinder->boxPositions.size(), 3u);
    const Vec3 first = grinder->boxPositions[0]->localPosition(), second = grinder->boxPositions[1]->localPosition(),
               third = grinder->boxPositions[2]->localPosition();
    // Slots run two to a row: the second is one `across` step along x from the first, and the
    // third begins the next row one `along` step further in z.
    EXPECT_FLOAT_EQ(second.x - first.x, 1.2f);
    EXPECT_FLOAT_EQ(third.z - first.z, 1.0f);
    for (const Area::GrinderInfo& level : grinder->grinders) {
        // The single path in the file serves every grinder level, and its last point is the file's
        // second one, with x 3.4.
        ASSERT_EQ(level.paths.size(), 1u);
        EXPECT_FLOAT_EQ(level.paths[0]->waypoints.back().x, 3.4f);
    }
}

// The player and every worker hold their stacks as the file says.
TEST_F(FactoryLayout, TheCarriedStackIsHeldAsTheFileSays)
{
    Build({{"/carriedStack", R"({"at": [0, 0.9, 0.7], "step": 0.5})"}});
    int stacks = 0;
    for (const Player::BoxCarryController* carrier : scene().FindObjectsOfType<Player::BoxCarryController>(true)) {
        ++stacks;
        EXPECT_EQ(carrier->transform().localPosition(), Vec3(0, 0.9f, 0.7f)) << carrier->transform().parent()->gameObject().name;
        ASSERT_GE(carrier->boxes.size(), 2u);
        // Boxes are spaced by `step` in the carrier's own space, so the second one sits at 1 *
        // 0.5, whatever the height at which the stack is held.
        EXPECT_FLOAT_EQ(carrier->boxes[1]->transform().localPosition().y, 0.5f);
    }
    // Two for the player plus two workers on each of four lines makes 10. The search passes
    // `true`, so carriers in areas not yet open are counted too.
    EXPECT_EQ(stacks, 2 + 2 * 4) << "the player's two and one for each worker of the four lines";
}

}  // namespace
