/*
 * Feeds cars by calling Delivered directly, with no lift or machine, and checks the completion
 * events, the stored car count, the reveal value and the drive-off after a sale. PlaceCar builds a
 * car and runs one frame; CarEvents listens to the global events and can answer a completion with
 * a sale. Stored prefs and the analytics list carry over between the passes of a loop, so tests
 * clear the first and compare the second with its earlier size.
 */
#include "game/area/CarController.h"

#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "tests/game/area/AssemblyFixture.h"

namespace {

using Area::CarController;

// Writes down the line's car events in the order they are raised; can sell the car on
// the spot inside its completion, as a sell area with its desk bought does.
struct CarEvents {
    std::vector<std::string> log;
    bool sellOnTheSpot = false;

    CarEvents()
    {
        General::GameEvents::onCarCompleted.Subscribe(this, &CarEvents::Completed);
        General::GameEvents::onCarReadyToSale.Subscribe(this, &CarEvents::Ready);
    }
    // The events hold a pointer to this object, so it must unsubscribe before it dies or the next
    // car event would call into a dead listener.
    ~CarEvents()
    {
        General::GameEvents::onCarCompleted.Unsubscribe(this, &CarEvents::Completed);
        General::GameEvents::onCarReadyToSale.Unsubscribe(this, &CarEvents::Ready);
    }
    void Completed(int area, CarController* car)
    {
        log.push_back("completed " + std::to_string(area));
        // This runs nested inside the Delivered call that completes the car, so the sale is
        // handled before that call goes on to its later steps.
        if (sellOnTheSpot) General::GameEvents::CarSold(area, car);
    }
    void Ready(int area, CarController*) { log.push_back("ready " + std::to_string(area)); }
};

class CarControllerTest : public testing_support::AssemblyFixture {
protected:
    // A car of a new kind of `boxes` boxes, as a machine would place it.
    CarController& PlaceCar(int boxes, int areaID = 0)
    {
        // Skipped once data is set, so a second car in the same test joins the existing core.
        if (!data) BuildCore();
        CarController& car = *AddCarKind(boxes).wholeCarPrefab.Instantiate(scene()).GetComponent<CarController>();
        // The area is set before the first frame runs, so the car never spends a frame under
        // another id.
        car.areaID = areaID;
        StepFrames(1);
        return car;
    }
    float Reveal(const CarController& car) const { return car.finalMaterialInstance->GetFloat("_Float"); }
    const std::vector<std::string>& Analytics() { return app.system<engine::Analytics>().designEvents(); }
};

TEST_F(CarControllerTest, LastBoxCompletesTheCarBeforeItIsReadyAndCountsItOnce)
{
    // With one box the very first delivery completes the car and the loop of earlier deliveries
    // runs zero times; with four, three deliveries must pass silently first.
    for (int boxes : {1, 4}) {
        SCOPED_TRACE(boxes);
        // Clears the count left by the previous pass, so a CarCount of 1 belongs to this car
        // alone.
        engine::Prefs::DeleteAll();
        CarController& car = PlaceCar(boxes, 2);
        CarEvents events;
        for (int i = 0; i < boxes - 1; ++i) car.Delivered();
        EXPECT_TRUE(events.log.empty());
        EXPECT_FALSE(car.myAnimator->enabled());
        car.Delivered();
        EXPECT_EQ(events.log, (std::vector<std::string>{"completed 2", "ready 2"}));
        EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 1);
        EXPECT_FALSE(car.myBaseRenderer->enabled());
        EXPECT_FALSE(car.myRenderer->enabled());
        EXPECT_TRUE(car.myAnimator->enabled());
        StepFrames(1);
        // Completion sends the reveal well past 1, the value a full share gives in
        // SetMyFinalMaterial, and does so within one frame instead of creeping there.
        EXPECT_FLOAT_EQ(Reveal(car), 10.0f);

        // A further box finds the car complete: no second completion, no second count.
        car.Delivered();
        EXPECT_EQ(events.log.size(), 2u);
        EXPECT_EQ(car.currentPartCount, boxes);
        EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 1);
    }
}

TEST_F(CarControllerTest, RevealMovesFivePercentOfTheWayToTheShareOfBoxesEachFrame)
{
    CarController& car = PlaceCar(10);
    EXPECT_FLOAT_EQ(car.materialInstance->GetFloat("_Float"), 1.0f);   // not painted: the main body starts at max
    EXPECT_FLOAT_EQ(Reveal(car), -1.0f);
    for (int i = 0; i < 5; ++i) car.Delivered();
    EXPECT_FLOAT_EQ(car.GivePercentageValue(), 50.0f);
    // Target: -1 + 0.5 * (1 + 1) = 0.
    StepFrames(1);
    // The gap from -1 to the target 0 is 1, and 5% of it is 0.05, giving -0.95. The next frame
    // closes 5% of the remaining 0.95, giving -0.9025.
    EXPECT_FLOAT_EQ(Reveal(car), -0.95f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Reveal(car), -0.95f + 0.95f * 0.05f);
    StepFrames(300);
    // Each frame leaves 95% of the gap, so it shrinks without ever being closed in one step; after
    // 302 frames it is far below the 1e-4 allowed.
    EXPECT_NEAR(Reveal(car), 0.0f, 1e-4f);
}

TEST_F(CarControllerTest, FinalMaterialSetDirectlyHidesTheBuildingBodiesAtTheTop)
{
    CarController& car = PlaceCar(4);
    struct Case {
        float amount, reveal;
        bool bodiesShown;
    };
    for (Case c : {Case{0.5f, 0.0f, true}, Case{1.0f, 1.0f, false}}) {
        // The share maps 0..1 onto -1..1: 0.5 gives -1 + 0.5 * 2 = 0, and 1 gives 1. The value is
        // there at once, without the 5% steps.
        car.SetMyFinalMaterial(c.amount);
        EXPECT_FLOAT_EQ(Reveal(car), c.reveal);
        EXPECT_EQ(car.myBaseRenderer->enabled(), c.bodiesShown);
        EXPECT_EQ(car.myRenderer->enabled(), c.bodiesShown);
    }
}

TEST_F(CarControllerTest, OnlyItsOwnSaleDrivesItOffCountingCarsAsStoredAtThatMoment)
{
    struct Case {
        bool sellOnTheSpot;
        const char* event;
    };
    // Sold later, the count already holds this car; sold inside its completion, not yet.
    for (Case c : {Case{false, "Completed Car Count : 1"}, Case{true, "Completed Car Count : 0"}}) {
        SCOPED_TRACE(c.event);
        engine::Prefs::DeleteAll();
        CarController& car = PlaceCar(2);
        CarController& other = PlaceCar(2, 1);
        CarEvents events;
        events.sellOnTheSpot = c.sellOnTheSpot;
        // The list still holds the events of the previous pass, so only its growth is checked.
        size_t before = Analytics().size();

        // Each of these two sales pairs a car with the other car's area. Neither may start a
        // drive-off, since both the area and the car have to match.
        General::GameEvents::CarSold(0, &other);
        General::GameEvents::CarSold(1, &car);
        car.Delivered();
        car.Delivered();
        if (!c.sellOnTheSpot) {
            // Completion alone must not send the car off; it waits for its sale.
            EXPECT_FALSE(car.myAnimator->GetBool(kLetsGo));
            EXPECT_EQ(Analytics().size(), before);
            General::GameEvents::CarSold(0, &car);
        }
        EXPECT_TRUE(car.myAnimator->GetBool(kLetsGo));
        EXPECT_EQ(car.myParticles[0]->playCount(), 1);
        ASSERT_EQ(Analytics().size(), before + 1);
        EXPECT_EQ(Analytics().back(), c.event);
        EXPECT_EQ(engine::Prefs::GetInt("CarCount"), 1);
        EXPECT_EQ(other.myParticles[0]->playCount(), 0);

        // Once it has driven off it is put away.
        Step(car.driveOffSeconds - 0.1);
        EXPECT_TRUE(car.gameObject().activeSelf());
        Step(0.2);
        EXPECT_FALSE(car.gameObject().activeSelf());
    }
}

}  // namespace
