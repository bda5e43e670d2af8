/*
 * Runs the assembly spot through its cycle: a car is placed, boxes jump into it, the finished car
 * is sold, and the next one takes its place. Boxes and sales are announced through the game's
 * events with an area number, so the tests can also show that other areas' events are ignored. The
 * stored car level decides which kind of car comes next. The last two tests follow sold cars
 * through their drive-off and back into use, and check that a long run of sales stops creating
 * objects.
 */
#include "game/area/ProductArea.h"

#include <optional>
#include <set>

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "game/scene/factory/BuildAssembly.h"
#include "tests/game/area/AssemblyFixture.h"

namespace {

using Area::CarController;
using engine::Vec3;

class ProductAreaTest : public testing_support::AssemblyFixture {
protected:
    // The tests below read 1 as closed and 2 as open.
    int Hatch(const Machine& m) const { return m.hatch->GetInteger(kState); }
    Area::BoxController& PooledBox(bool barrel = false)
    {
        return *PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(barrel ? barrelDef : boxDef)->GetComponent<Area::BoxController>();
    }
    // Delivers the missing parts directly, with no boxes involved. The loop reads the car's own
    // counts, so it also finishes a car that already has some parts.
    void Complete(CarController& car)
    {
        while (car.currentPartCount < car.maxPartCount) car.Delivered();
    }
};

// There are three kinds, so valid levels are 0 to 2. A stored 7 gives kind 2 and -3 gives kind 0,
// each with one log line naming the key; a missing level gives kind 0 silently, since a new save
// is no error.
TEST_F(ProductAreaTest, PlacesTheCarOfTheStoredLevelOnItsSpotClampingATamperedLevel)
{
    struct Case {
        std::optional<int> stored;
        int kind;
        bool logged;
    };
    BuildCore({3, 5, 7});
    Machine m = BuildMachine();
    StepFrames(1);
    ASSERT_NE(m.area->carController, nullptr);   // placed when the machine starts
    for (Case c : {Case{std::nullopt, 0, false}, Case{1, 1, false}, Case{7, 2, true}, Case{-3, 0, true}}) {
        SCOPED_TRACE(c.stored ? *c.stored : 99);
        if (c.stored)
            engine::Prefs::SetInt("CarLevel0", *c.stored);
        else
            engine::Prefs::DeleteKey("CarLevel0");
        // Declared inside the loop so that each case counts just the lines written by its own
        // GiveCar.
        engine::LogCapture log;
        m.area->GiveCar();
        CarController* car = m.area->carController;
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->myData, cars[size_t(c.kind)].get());
        EXPECT_EQ(car->transform().parent(), m.area->carPos);
        EXPECT_EQ(car->transform().localPosition(), engine::Vec3(0));
        EXPECT_EQ(car->areaID, 0);
        EXPECT_EQ(car->carSoldEvent->cc, car);
        EXPECT_EQ(log.Contains("CarLevel0"), c.logged);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(ProductAreaTest, HatchOpensAtCompletionAndClosesOneSecondAfterItsOwnSaleWithTheNextCarInPlace)
{
    BuildCore({2});
    Machine m = BuildMachine(1);
    StepFrames(1);
    EXPECT_EQ(Hatch(m), 1);
    CarController* first = m.area->carController;
    Complete(*first);
    EXPECT_EQ(Hatch(m), 2);
    EXPECT_EQ(first->transform().parent(), nullptr);   // the finished car leaves the build spot

    // The same car is announced as sold, but for area 0, while this machine is area 1. After 1.5
    // s, longer than the closing delay, neither hatch nor car has changed.
    General::GameEvents::CarSold(0, first);
    Step(1.5);
    EXPECT_EQ(Hatch(m), 2);
    EXPECT_EQ(m.area->carController, first);

    // The next car is there as soon as the event returns, without a frame in between. The hatch
    // follows later: still open after 0.96 s, closed after 1.02 s.
    General::GameEvents::CarSold(1, first);
    CarController* next = m.area->carController;
    EXPECT_NE(next, first);   // in place before the lift can send the next box
    EXPECT_EQ(next->transform().parent(), m.area->carPos);
    Step(0.96);
    EXPECT_EQ(Hatch(m), 2);
    Step(0.06);
    EXPECT_EQ(Hatch(m), 1);
}

TEST_F(ProductAreaTest, ArrivingBoxesWorkTheArmsInTwoSecondPeriodsThatAreNotExtended)
{
    BuildCore({10});
    Machine m = BuildMachine();
    StepFrames(1);
    General::GameEvents::BoxJumpOffToCar(0, &PooledBox());
    Step(1.0);
    int plays = m.muzzle->playCount();
    // This box arrives 1 s into the period. Were it to start the two seconds afresh, the arms
    // would work until 3 s; the checks below find them still working at 1.95 s and stopped at 2.05
    // s.
    General::GameEvents::BoxJumpOffToCar(0, &PooledBox());
    StepFrames(10);
    // Every frame of the period, late in the frame.
    EXPECT_EQ(m.muzzle->playCount(), plays + 10);
    EXPECT_TRUE(m.arm->GetBool(kProcess));
    Step(0.75);
    EXPECT_TRUE(m.area->canMachineArmsProcess);
    Step(0.1);
    EXPECT_FALSE(m.area->canMachineArmsProcess);
    plays = m.muzzle->playCount();
    StepFrames(5);
    EXPECT_EQ(m.muzzle->playCount(), plays);

    // Once a period has run out, the next box starts a new one.
    General::GameEvents::BoxJumpOffToCar(0, &PooledBox());
    StepFrames(1);
    EXPECT_TRUE(m.area->canMachineArmsProcess);
}

TEST_F(ProductAreaTest, BoxJumpsIntoTheCarAndGoesBackToThePoolOfItsKind)
{
    struct Case {
        bool paint;
    };
    BuildCore({10});
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.paint);
        int area = c.paint ? 1 : 0;
        Machine m = BuildMachine(area, c.paint, {10, 0, 10.0f * float(area)});
        StepFrames(1);
        Area::BoxController& box = PooledBox(c.paint);
        auto& pool = Live(c.paint ? barrelDef : boxDef);
        // Read after the box has been taken, so its return must bring the count down by exactly
        // one.
        int out = pool._activatedCount;
        General::GameEvents::BoxJumpOffToCar(area + 1, &box);   // another area's box is not caught
        General::GameEvents::BoxJumpOffToCar(area, &box);
        // The jump takes between 0.3 s and 0.55 s. The part is counted on landing, not when the
        // event is raised, and the box goes back to its pool at the same time.
        Step(0.3);
        EXPECT_GT(box.transform().position().y, m.area->carPos->position().y);   // in the air
        EXPECT_EQ(m.area->carController->currentPartCount, 0);
        Step(0.25);
        EXPECT_EQ(m.area->carController->currentPartCount, 1);
        EXPECT_FALSE(box.gameObject().activeSelf());
        EXPECT_EQ(pool._activatedCount, out - 1);
    }
}

TEST_F(ProductAreaTest, ACarPutAwayAfterItsSaleComesBackAsTheNextCarOfItsKindAsFreshAsANewOne)
{
    BuildCore({3, 4});
    // The prefabs are replaced before the machine is built, because it places its first car from
    // them when it starts.
    for (auto& kind : cars) kind->wholeCarPrefab = Scenes::CarPrefab(*kind, false);   // with its drive-off and confetti
    Machine m = BuildMachine();
    StepFrames(1);
    auto sell = [](CarController& car) {
        while (car.currentPartCount < car.maxPartCount) car.Delivered();
        General::GameEvents::CarSold(0, &car);
    };
    CarController* first = m.area->carController;
    engine::GameObject* body = nullptr;   // what the drive-off moves
    for (engine::GameObject* child : first->gameObject().children())
        if (child->name == "Body") body = child;
    ASSERT_NE(body, nullptr);
    sell(*first);
    EXPECT_GT(first->myParticles[0]->particleCount(), 0);
    CarController* second = m.area->carController;
    // The sale places the next car at once, while the sold one is still in use, so a different
    // copy is needed. Only after the drive-off can the first be handed out again.
    EXPECT_NE(second, first) << "the first is still driving off";
    Step(1);
    EXPECT_GT(body->transform().localPosition().z, 2.0f);
    Step(first->driveOffSeconds);
    ASSERT_FALSE(first->gameObject().activeSelf()) << "put away out of view";

    // From here the reused car is compared with a new one: counts, both dissolve values,
    // renderers, animator and particles have all been changed by the first sale, and anything not
    // reset would show on the build spot.
    sell(*second);
    ASSERT_EQ(m.area->carController, first);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), m.area->carPos);
    EXPECT_EQ(first->transform().localPosition(), Vec3(0));
    EXPECT_EQ(first->carSoldEvent->cc, first);
    EXPECT_EQ(first->currentPartCount, 0);
    EXPECT_EQ(first->maxPartCount, 3);
    EXPECT_FLOAT_EQ(first->materialInstance->GetFloat("_Float"), 1.0f);
    EXPECT_FLOAT_EQ(first->finalMaterialInstance->GetFloat("_Float"), -1.0f);
    EXPECT_TRUE(first->myBaseRenderer->enabled());
    EXPECT_TRUE(first->myRenderer->enabled());
    EXPECT_FALSE(first->myAnimator->enabled());
    EXPECT_FALSE(first->myAnimator->GetBool(kLetsGo));
    EXPECT_EQ(first->myParticles[0]->particleCount(), 0);
    StepFrames(30);
    EXPECT_EQ(body->transform().localPosition(), Vec3(0)) << "at rest while it is built";

    // Built and sold again as the first time: counted, revealed, driven off from a standstill.
    const int plays = first->myParticles[0]->playCount();
    sell(*first);
    // Three sales so far: the first car, the second, and the first again.
    EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 3);
    EXPECT_EQ(first->myParticles[0]->playCount(), plays + 1);
    Step(1);
    EXPECT_FLOAT_EQ(first->finalMaterialInstance->GetFloat("_Float"), 10.0f);
    EXPECT_NEAR(body->transform().localPosition().z, 2.5f, 0.1f);

    // A car level bought: the next car is a new copy of the dearer kind.
    Step(first->driveOffSeconds);
    // The level is stored before the sale, because the sale itself picks the next car. By now the
    // first two cars have been put away, but they are of the cheaper kind and must not be handed
    // out for the new level.
    engine::Prefs::SetInt("CarLevel0", 1);
    CarController* third = m.area->carController;
    sell(*third);
    CarController* dearer = m.area->carController;
    EXPECT_EQ(dearer->myData, cars[1].get());
    EXPECT_EQ(dearer->maxPartCount, 4);
    for (CarController* made : {first, second, third}) EXPECT_NE(dearer, made);
}

// The object count after 40 sales must equal that after 10, by when enough cars are in circulation
// for sold ones to be reused.
TEST_F(ProductAreaTest, ALineSellingCarAfterCarKeepsOnlyTheCarsStillDrivingOff)
{
    struct Case {
        int area;
        double secondsPerCar;
    };
    BuildCore({2});
    // A car sold faster than a drive-off takes, and slower.
    for (Case c : {Case{0, 0.5}, Case{1, 5.0}}) {
        SCOPED_TRACE(c.secondsPerCar);
        Machine m = BuildMachine(c.area, false, {10, 0, 10.0f * float(c.area)});
        StepFrames(1);
        const float driveOff = m.area->carController->driveOffSeconds;
        size_t objectsEarly = 0;
        std::set<CarController*> placed;
        for (int sale = 1; sale <= 40; ++sale) {
            CarController& car = *m.area->carController;
            placed.insert(&car);
            Complete(car);
            General::GameEvents::CarSold(c.area, &car);
            Step(c.secondsPerCar);
            if (sale == 10) objectsEarly = scene().objects().size();
        }
        EXPECT_EQ(scene().objects().size(), objectsEarly);
        // The one being built, the ones driving off, and one put away a moment ago.
        EXPECT_LE(placed.size(), size_t(2 + driveOff / c.secondsPerCar));
    }
}

}  // namespace
