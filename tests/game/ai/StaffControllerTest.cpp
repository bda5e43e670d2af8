/*
 * Checks how the two hired workers of a line decide where to walk and whether they can keep the
 * line going alone. The first test asks the box carrier's decision directly, without running
 * frames; the later ones let the workers be hired, set up the pile, grinder, stack and position by
 * hand, and watch where the agents go. The pile is often held empty so that production cannot
 * disturb what a test has set. The last test leaves everything to the workers and counts sold
 * cars.
 */
#include "game/ai/StaffController.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/area/BoxArea.h"
#include "game/area/BoxController.h"
#include "game/area/GrinderManager.h"
#include "game/area/PileArea.h"
#include "game/area/CarController.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SellArea.h"
#include "game/core/GameEvents.h"
#include "game/core/StaffData.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "tests/game/ai/StaffFixture.h"

namespace {

using engine::Vec3;

class StaffControllerTest : public testing_support::StaffFixture {
protected:
    // Boxes that only have to be there: a grinder or a lift holding them counts them.
    std::vector<Area::BoxController*> Boxes(int count)
    {
        std::vector<Area::BoxController*> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(&scene().CreateObject("Box" + std::to_string(i)).AddComponent<Area::BoxController>());
        return boxes;
    }

    // Distance on the ground, leaving out height, since the points compared need not lie at the
    // same level.
    float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(StaffControllerTest, ABoxCarrierChoosesBetweenOutputLiftAndWaitingPointByWhatItCarriesAndWhereItStands)
{
    Build();
    Ai::StaffController& worker = *staff.boxCarrier;
    Player::BoxCarryController& stack = *worker.myBoxCarrier;
    stack.maxBoxCount = 5;
    engine::Transform* output = &line.output->transform();
    engine::Transform* lift = cars.lift->boxArea;
    engine::Transform* waiting = worker.waitingPosition;
    // As many boxes as the lift's current level allows, so the lift counts as full whatever the
    // tuning says.
    const std::vector<Area::BoxController*> fullLift = Boxes(cars.lift->currLevelInfo.maxBoxCount);
    const std::vector<Area::BoxController*> oneBox = Boxes(1);

    struct Case {
        const char* what;
        int carried;
        bool grinderHasBoxes, liftFull, going;
        float fromOutput;
        engine::Transform* expected;
    };
    // The rows follow the order of the decision. Empty hands go to the output if boxes wait there.
    // A full stack, or an empty grinder, means the lift. A worker already going to the lift stays
    // with it. Otherwise distance decides: with one box of five, 2.5 units away it fetches more
    // from the output, while 1.5 units away it leaves for the lift. Wherever the lift would be
    // chosen but is full, the waiting point takes its place.
    const Case cases[] = {
        {"empty-handed, boxes waiting", 0, true, false, false, 6, output},
        {"empty-handed, nothing to take", 0, false, false, false, 6, waiting},
        {"full stack, full lift", 5, true, true, false, 1, waiting},
        {"full stack, lift with room", 5, true, false, false, 1, lift},
        {"some boxes, grinder empty, full lift", 2, false, true, false, 1, waiting},
        {"some boxes, grinder empty, lift with room", 2, false, false, false, 1, lift},
        {"on its way to the lift, lift with room", 1, true, false, true, 1, lift},
        {"on its way to the lift, lift full", 1, true, true, true, 1, waiting},
        {"one box of five, 1.5 units from the output", 1, true, false, false, 1.5f, lift},
        {"one box of five, 2.5 units from the output", 1, true, false, false, 2.5f, output},
        {"one box of five, 1.5 units from the output, lift full", 1, true, true, false, 1.5f, waiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every input is written again for each row, so a row does not depend on what the one
        // before it left behind.
        stack.currentBoxCount = c.carried;
        line.grinder->boxes = c.grinderHasBoxes ? oneBox : std::vector<Area::BoxController*>{};
        cars.lift->boxes = c.liftFull ? fullLift : std::vector<Area::BoxController*>{};
        worker.isGoingBoxArea = c.going;
        worker.transform().SetPosition(output->position() + Vec3(0, 0, -c.fromOutput));
        EXPECT_EQ(worker.ChooseBoxDestination(), c.expected);
    }
    line.grinder->boxes.clear();
    cars.lift->boxes.clear();
}

TEST_F(StaffControllerTest, ABoxCarrierThatTurnedToTheLiftKeepsOnToItOnceBeyondTheOutputsReach)
{
    // The box carrier is the second figure, so a count of 2 is needed to have it hired at all.
    StoreLevels(0, 2, 2);
    Build();
    line.pile->maxPileCount = 0;   // nothing is produced: the test sets what the grinder holds
    Step(2.6);                     // hired at 0.5 s, at work 2 s later
    Ai::StaffController& worker = *staff.boxCarrier;
    ASSERT_TRUE(worker.isReady);
    line.grinder->boxes = Boxes(1);   // a box waits at the output the whole time
    ASSERT_TRUE(worker.myAgent->Warp(line.output->transform().position() + Vec3(0, 0, -1.5f)));
    worker.myBoxCarrier->currentBoxCount = 1;
    worker.myBoxCarrier->canClaim = false;   // it takes no more: it has to turn to the lift with one

    bool leftReach = false;
    for (int frame = 0; frame < 600 && !leftReach; ++frame) {
        StepFrames(1);
        // Checked on each frame, because a worker swinging between two goals could still look
        // right at the end.
        ASSERT_EQ(worker.myDestination, cars.lift->boxArea) << "frame " << frame;
        // 2.2 units lies past the distance at which a part-filled stack would send it back to the
        // output, so from here on only isGoingBoxArea holds it to the lift.
        leftReach = Flat(worker.transform().position(), line.output->transform().position()) > 2.2f;
    }
    ASSERT_TRUE(leftReach) << "it never walked away from the output";
    EXPECT_TRUE(worker.isGoingBoxArea);
    // Until it has walked into the lift and handed the box over.
    for (int frame = 0; frame < 300 && worker.myBoxCarrier->currentBoxCount > 0; ++frame) {
        StepFrames(1);
        ASSERT_EQ(worker.myDestination, cars.lift->boxArea) << "turned back to the output " << frame << " frames after leaving it";
    }
    EXPECT_EQ(worker.myBoxCarrier->currentBoxCount, 0) << "it never reached the lift";
    line.grinder->boxes.clear();
}

TEST_F(StaffControllerTest, APathToTheLiftStillBeingPlannedCountsAsFarAway)
{
    StoreLevels(0, 2, 2);
    Build();
    line.pile->maxPileCount = 0;
    Step(2.6);
    Ai::StaffController& worker = *staff.boxCarrier;
    line.grinder->boxes = Boxes(1);
    const Vec3 output = line.output->transform().position();
    ASSERT_TRUE(worker.myAgent->Warp(output + Vec3(0, 0, -1.5f)));
    worker.myBoxCarrier->currentBoxCount = 1;
    worker.myBoxCarrier->canClaim = false;
    StepFrames(1);
    ASSERT_EQ(worker.myDestination, cars.lift->boxArea);
    // Put down again: its way to the lift is planned anew and unknown for a frame.
    ASSERT_TRUE(worker.myAgent->Warp(output + Vec3(0, 0, -1.5f)));
    // Makes sure the next frame really meets an unplanned path. If that path were taken as short,
    // the worker would seem to have arrived and isGoingBoxArea would be dropped.
    ASSERT_TRUE(worker.myAgent->pathPending());
    StepFrames(1);
    EXPECT_TRUE(worker.isGoingBoxArea);
    // Outside the output's reach with a box waiting there, a worker that had lost the flag could
    // turn back; the unchanged goal shows that it was kept.
    ASSERT_TRUE(worker.myAgent->Warp(output + Vec3(0, 0, -2.5f)));
    StepFrames(1);
    EXPECT_EQ(worker.myDestination, cars.lift->boxArea) << "it turned back to the output";
    line.grinder->boxes.clear();
}

TEST_F(StaffControllerTest, AJunkCarrierGoesToTheGrinderWhenThePileIsEmptyAndWaitsAtThePileWhenTheGrinderIsFull)
{
    StoreLevels(0, 0, 1);
    Build();
    line.pile->maxPileCount = 0;
    Step(2.6);
    Ai::StaffController& worker = *staff.junkCarrier;
    ASSERT_TRUE(worker.isReady);
    EXPECT_FALSE(staff.boxCarrier->gameObject().activeSelf()) << "a count of 1 hires only the first figure";
    EXPECT_EQ(worker.myMagnet->CurrentPieceCount(), 0);
    EXPECT_EQ(worker.myAgent->destination(), line.grinder->fillingPos->position()) << "an empty magnet still walks to the grinder";

    // Filled to the capacity of the grinder in use, there is no room for what more junk would
    // become, so the worker is sent to the pile although that is empty.
    line.grinder->boxes = Boxes(line.grinder->currentGrinder->boxCapacity);
    StepFrames(1);
    EXPECT_EQ(worker.myAgent->destination(), line.pile->transform().position());
    line.grinder->boxes.clear();
}

// An agent turns toward where it walks, so it may stop at the filling point facing any
// way; facing away, its magnet hung outside the grinder's mouth and a full load stood
// there for good, the line idle.
TEST_F(StaffControllerTest, AJunkCarrierStoppedAtTheGrinderFacingAwayTurnsItsMagnetIntoTheGrinder)
{
    StoreLevels(0, 0, 1);
    Build();
    line.pile->maxPileCount = 0;   // off to the grinder at once
    Step(2.6);
    Ai::StaffController& worker = *staff.junkCarrier;
    ASSERT_TRUE(worker.isReady);
    const Vec3 grinder = line.grinder->transform().position();
    const Vec3 filling = line.grinder->fillingPos->position();
    ASSERT_TRUE(worker.myAgent->Warp(filling));
    // Looking from the grinder toward the filling point puts the grinder exactly behind the
    // worker.
    worker.transform().SetRotation(engine::Math::LookRotation(filling - grinder));
    auto magnetFromGrinder = [&] { return worker.myMagnet->transform().position() - grinder; };
    // Being out along one axis is enough to be outside the volume; the checks after the turn need
    // both x and z within 1.6.
    ASSERT_GT(std::abs(magnetFromGrinder().x), 1.6f) << "set up facing away, the magnet is outside the grinder's volume";
    Step(2);
    EXPECT_LT(std::abs(magnetFromGrinder().x), 1.6f);
    EXPECT_LT(std::abs(magnetFromGrinder().z), 1.6f);
    // Without this, walking closer to the grinder would pass as well as turning.
    EXPECT_LT(Flat(worker.transform().position(), filling), 0.5f) << "it turned on the spot";
}

TEST_F(StaffControllerTest, WorkersSetThemselvesUpTwoSecondsAfterHiringAndTakeUpgradesInTheSameFrame)
{
    StoreLevels(0, 0, 2);
    Build();
    // Hiring comes at 0.5 s and the set-up 2 s later, at 2.5 s. At 2.4 s the worker is therefore
    // active but not ready, and at 2.6 s it is both.
    Step(2.4);
    Ai::StaffController& junk = *staff.junkCarrier;
    Ai::StaffController& boxes = *staff.boxCarrier;
    ASSERT_TRUE(junk.gameObject().activeSelf());
    EXPECT_FALSE(junk.isReady);
    Step(0.2);
    ASSERT_TRUE(junk.isReady && boxes.isReady);
    EXPECT_FLOAT_EQ(junk.myMagnet->transform().localScale().x, 0.006f);
    EXPECT_FLOAT_EQ(boxes.myMagnet->transform().localScale().x, 0.0f);
    EXPECT_FALSE(boxes.myMagnet->CanObtainPiece()) << "a box carrier's magnet claims nothing";
    EXPECT_FLOAT_EQ(junk.myAgent->acceleration, 12.0f);
    EXPECT_FLOAT_EQ(junk.myAgent->speed, 2.5f);

    Data::StaffData& record = *data->staffDatas[0];
    record.speedLevel = 2;
    record.capacityLevel = 3;
    // No frame is stepped after the event, so the workers have to take the new values during the
    // call.
    General::GameEvents::StaffUpgraded();
    for (Ai::StaffController* worker : {&junk, &boxes}) {
        // Compared with the record's own rows, so new tuning does not break the test; one capacity
        // figure serves both magnet and stack.
        EXPECT_FLOAT_EQ(worker->myAgent->speed, record.GiveCurrentSpeedInfo().speed);
        EXPECT_EQ(worker->myMagnet->maxCapacity, record.GiveCurrentCapacityInfo().capacity);
        EXPECT_EQ(worker->myBoxCarrier->maxBoxCount, record.GiveCurrentCapacityInfo().capacity);
    }
}

// Cars sold by this line; with the desk open they sell themselves.
struct Sales {
    int count = 0;
    // The event keeps this object's address, so it must stay where it is until the destructor
    // unsubscribes. In the test that happens before the fixture quits the application.
    Sales() { General::GameEvents::onCarSold.Subscribe(this, &Sales::Sold); }
    ~Sales() { General::GameEvents::onCarSold.Unsubscribe(this, &Sales::Sold); }
    void Sold(int area, Area::CarController*) { count += area == 0 ? 1 : 0; }
};

TEST_F(StaffControllerTest, TwoHiredWorkersRunTheLineOnTheirOwnForSeveralCars)
{
    StoreLevels(3, 3, 2);
    Build();
    sales.desk->SetActive(true);
    Sales sold;
    // A limit in game time, so a line that gets stuck ends in a failure instead of an endless
    // loop.
    const double end = Now() + 400;
    while (sold.count < 3 && Now() < end) Step(1);
    // The message tells where the line stood; -1 means that the machine held no car.
    EXPECT_GE(sold.count, 3) << "after " << Now() << " s; car parts: "
                             << (cars.machine->carController ? cars.machine->carController->currentPartCount : -1);
}

}  // namespace
