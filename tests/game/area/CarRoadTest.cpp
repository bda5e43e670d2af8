// The road of one car through one production area, on the real triggers and timings:
// a magnet takes pieces from the pile and pours them into the grinder, a carrier takes
// the boxes at the output and hands them to the lift, the lift sends them into the
// machine's car. The test only moves the magnet and the carrier, as a player walks.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/area/BoxArea.h"
#include "game/area/GrinderManager.h"
#include "game/area/PileArea.h"
#include "game/player/MagnetController.h"
#include "game/scene/assets/AssemblyAssets.h"
#include "game/scene/factory/BuildAssembly.h"
#include "game/scene/factory/BuildProductionLine.h"
#include "tests/game/area/AssemblyFixture.h"

namespace {

using Area::CarController;

// The cars the line finishes, in order, and the order of the two announcements.
struct FinishedCars {
    std::vector<CarController*> cars;
    std::vector<std::string> log;

    FinishedCars()
    {
        General::GameEvents::onCarCompleted.Subscribe(this, &FinishedCars::Completed);
        General::GameEvents::onCarReadyToSale.Subscribe(this, &FinishedCars::Ready);
    }
    ~FinishedCars()
    {
        General::GameEvents::onCarCompleted.Unsubscribe(this, &FinishedCars::Completed);
        General::GameEvents::onCarReadyToSale.Unsubscribe(this, &FinishedCars::Ready);
    }
    void Completed(int, CarController* car)
    {
        cars.push_back(car);
        log.push_back("completed");
    }
    void Ready(int, CarController*) { log.push_back("ready"); }
};

class CarRoadTest : public testing_support::AssemblyFixture {
protected:
    Scenes::LineSpot spot;
    Scenes::ProductionLineParts line;
    Scenes::AssemblyParts assembly;
    Player::MagnetController* magnet = nullptr;
    Player::BoxCarryController* carrier = nullptr;
    engine::GameObject* walker = nullptr;
    int piecesPoured = 0;

    // One metal area whose cars take `carBoxes` boxes; a magnet and a carrier of six
    // slots, both waiting out of the way.
    void BuildArea(int carBoxes)
    {
        BuildCore({carBoxes}, &Scenes::SetLinePools);
        engine::Scene::BuildScope build(scene());
        Scenes::SetCarModels(*data, {spot});
        Scenes::LineAssets lineAssets;
        lineAssets.grinderLevels = {{6, 0.3f, 0}};
        lineAssets.pileCount = 15;
        line = Scenes::BuildProductionLine(scene(), spot, lineAssets);
        Scenes::AssemblyAssets assemblyAssets;
        assemblyAssets.liftLevels = {{6, 0.3f, 0}};
        assembly = Scenes::BuildAssembly(scene(), spot, assemblyAssets);

        engine::GameObject& magnetObject = scene().CreateObject("Magnet");
        magnetObject.tag = "Magnet";
        magnetObject.transform().SetPosition({-20, 1, 20});
        magnetObject.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& volume = magnetObject.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4.4f, 2, 4.4f};   // the whole bin, as a player sweeping it would
        magnet = &magnetObject.AddComponent<Player::MagnetController>();
        magnet->attractPoint = &Point(magnetObject, "AttractPoint", {0, 0.5f, 0});

        walker = &scene().CreateObject("Walker");
        walker->tag = "Player";
        walker->transform().SetPosition({-20, 0, -20});
        walker->AddComponent<engine::Rigidbody>().isKinematic = true;
        walker->AddComponent<engine::BoxCollider>().size = {0.8f, 1.8f, 0.8f};
        engine::GameObject& stack = scene().CreateObject("BoxCarrier", walker);
        stack.tag = "CarryController";
        auto& reach = stack.AddComponent<engine::BoxCollider>();
        reach.isTrigger = true;
        reach.size = {1, 1.8f, 1};
        reach.center = {0, 0.9f, 0};
        carrier = &stack.AddComponent<Player::BoxCarryController>();
        carrier->maxBoxCount = 6;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& slot = scene().CreateObject("Held" + std::to_string(i), &stack);
            slot.transform().SetLocalPosition({0, 1 + 0.5f * float(i), 0.6f});
            slot.SetActive(false);
            carrier->boxes.push_back(&slot);
        }
    }

    bool StepUntil(const std::function<bool()>& done, double timeout)
    {
        for (double waited = 0; waited < timeout; waited += 0.02) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    // Walks the magnet to the pile until it holds `count` pieces, then into the grinder
    // until it has poured them all.
    void FetchPieces(int count)
    {
        magnet->maxCapacity = count;   // so it takes exactly these
        magnet->transform().SetPosition(line.pile->transform().position() + engine::Vec3(0, 1, 0));
        ASSERT_TRUE(StepUntil([&] { return magnet->CurrentPieceCount() >= count; }, 30)) << magnet->CurrentPieceCount();
        magnet->transform().SetPosition(line.grinder->transform().position() + engine::Vec3(0, 1.5f, 0));
        ASSERT_TRUE(StepUntil([&] { return magnet->CurrentPieceCount() == 0; }, 10));
        piecesPoured += count;
        magnet->transform().SetPosition({-20, 1, 20});
    }

    // Walks the carrier into the output until it holds `count` boxes, then into the lift
    // until it has handed them all over.
    void CarryBoxes(int count)
    {
        walker->transform().SetPosition(line.output->transform().position());
        ASSERT_TRUE(StepUntil([&] { return carrier->CurrentBoxCount() >= count && carrier->canClaim; }, 30)) << carrier->CurrentBoxCount();
        walker->transform().SetPosition(assembly.lift->transform().position());
        ASSERT_TRUE(StepUntil([&] { return carrier->CurrentBoxCount() == 0 && !carrier->isDelivering; }, 10));
        walker->transform().SetPosition({-20, 0, -20});
    }

    // One car's worth: three pieces per box, the boxes carried to the lift in one trip.
    void MakeCar(int boxes)
    {
        FetchPieces(3 * boxes);
        CarryBoxes(boxes);
    }

    // The sell area's two announcements for a sale of `car`.
    static void Sell(CarController& car)
    {
        General::GameEvents::PourMoney(car.areaID, 50);
        General::GameEvents::CarSold(car.areaID, &car);
    }
};

TEST_F(CarRoadTest, ThreeBoxCarIsCompletedFromNinePiecesPouredAndCarried)
{
    BuildArea(3);
    StepFrames(1);
    CarController* car = assembly.machine->carController;
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(assembly.lift->needBoxCanvas->activeSelf());   // waiting for boxes
    FinishedCars finished;

    MakeCar(3);
    ASSERT_TRUE(StepUntil([&] { return !finished.cars.empty(); }, 10));
    EXPECT_EQ(finished.cars[0], car);
    EXPECT_EQ(finished.log, (std::vector<std::string>{"completed", "ready"}));
    EXPECT_EQ(piecesPoured, 9);
    EXPECT_EQ(car->currentPartCount, 3);
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 1);
    EXPECT_EQ(assembly.machine->hatchAnimator->GetInteger(kState), 2);
    EXPECT_EQ(line.grinder->currentPieceCount, 0);
    EXPECT_TRUE(line.output->myBoxes.empty());

    Sell(*car);
    EXPECT_NE(assembly.machine->carController, car);
    Step(1.1);
    EXPECT_EQ(assembly.machine->hatchAnimator->GetInteger(kState), 1);
}

TEST_F(CarRoadTest, HundredCarsLeaveEveryPooledObjectBackInItsPool)
{
    // One box a car keeps the run short; every box and piece still takes the whole road.
    BuildArea(1);
    StepFrames(1);
    FinishedCars finished;
    auto& boxes = Live(boxDef);
    auto& pieces = Live(metalDef);
    const size_t boxCopies = boxes._objectList.size() + size_t(boxes._activatedCount);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        MakeCar(1);
        ASSERT_TRUE(StepUntil([&] { return int(finished.cars.size()) == i + 1; }, 10));
        Sell(*finished.cars.back());
        if (HasFatalFailure()) return;
    }
    Step(5);   // the last returns fall due
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 100);
    EXPECT_EQ(piecesPoured, 300);
    EXPECT_EQ(boxes._activatedCount, 0);
    EXPECT_EQ(boxes._objectList.size() + size_t(boxes._activatedCount), boxCopies);   // the pool never had to grow
    // Only the pieces lying in the pile (or riding into it) are out of their pool.
    EXPECT_EQ(pieces._activatedCount, line.pile->currentPieceCount);
    EXPECT_TRUE(assembly.lift->boxes.empty());
    EXPECT_EQ(assembly.lift->boxCount, 0);
}

}  // namespace
