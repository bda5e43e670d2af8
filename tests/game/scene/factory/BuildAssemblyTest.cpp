/*
 * Builds the whole game scene from the shipped tuning and checks each production line's machine,
 * its first car and its box lift against the data they were built from. All areas are opened in
 * the loaded data before the build, time is then stepped, and machines are paired with lines by
 * area number. The links are checked in both directions: machine to lift and lift back to machine.
 */
#include "game/scene/factory/BuildAssembly.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/area/CarController.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/scene/assets/AssemblyAssets.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/game/scene/factory/OpenAreas.h"
#include "tests/support/GameFixture.h"

namespace {

class BuildAssembly : public testing_support::GameFixture {};

TEST_F(BuildAssembly, EveryLineOfTheGameSceneHasALiftAndAMachineWaitingForBoxesWithItsFirstCar)
{
    Scenes::JsonNode tuning = Scenes::JsonNode::Load(Scenes::DefaultAssetDir() + "/tuning.json", "assets/tuning.json");
    Scenes::GameSceneData data = Scenes::ReadGameScene(tuning);
    // The lines and the assembly assets are copied out here because `data` is moved into the
    // builder below and can't be read afterwards.
    const std::vector<Scenes::LineSpot> lines = data.lines.lines;
    const Scenes::AssemblyAssets assets = data.assembly;
    testing_support::OpenEveryArea(data.areas);
    // Starts before the build, so errors logged while building count as well as those logged
    // during the steps.
    engine::LogCapture log;
    Scenes::BuildGameScene(scene(), std::move(data));
    Step(2);

    auto machines = scene().FindObjectsOfType<Area::ProductArea>();
    ASSERT_EQ(machines.size(), lines.size());
    bool paintLine = false;
    for (const Scenes::LineSpot& spot : lines) {
        SCOPED_TRACE(spot.areaID);
        paintLine |= spot.paint();
        Area::ProductArea* machine = nullptr;
        for (auto* m : machines)
            if (m->areaID == spot.areaID) machine = m;
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->isPaintArea, spot.paint());
        EXPECT_EQ(machine->hatchAnimator->GetInteger(engine::Animator::StringToHash("State")), 1);
        Area::CarController* car = machine->carController;
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->transform().parent(), machine->carPos);
        EXPECT_EQ(car->currentPartCount, 0);
        EXPECT_GT(car->maxPartCount, 0);
        EXPECT_EQ(car->isPainted, spot.paint());
        EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-4f);   // it will drive off along the line

        Area::ProductBoxArea* lift = machine->productBoxArea;
        ASSERT_NE(lift, nullptr);
        EXPECT_EQ(lift->myProductArea, machine);
        EXPECT_EQ(lift->pieceType, spot.kind);
        EXPECT_EQ(int(lift->positions.size()), assets.LiftSlots());
        EXPECT_EQ(lift->levels.size(), assets.liftLevels.size());
        EXPECT_TRUE(lift->needBoxCanvas->activeSelf());
        EXPECT_FALSE(lift->maxCanvas->activeSelf());
        // Room for every slot means that no box has reached the lift yet, which fits the visible
        // "need box" canvas and the hidden "max" one.
        EXPECT_EQ(lift->GiveRemainingCount(), assets.LiftSlots());
    }
    EXPECT_TRUE(paintLine) << "the shipped factory has a paint line";
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
