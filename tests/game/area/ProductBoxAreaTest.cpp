/*
 * Drives a car machine's box lift from the throw of a box to its arrival at the car, and checks
 * when the lift takes, holds or sends boxes. Thrown boxes land in the lift's list, the lift sends
 * them one at a time from the end of that list, and the car counts deliveries until it has all it
 * needs. Tests that want boxes to stay put clear the lift's myProductArea. Time moves through Step
 * and StepFrames, so a check on landed boxes needs a step before it.
 */
#include "game/area/ProductBoxArea.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

#include "tests/game/area/AssemblyFixture.h"

namespace {

using Area::BoxController;
using Area::ProductBoxArea;
using General::PieceType;

// Notes each box as it comes off the conveyor at the car, with the time.
struct Arrivals {
    // Shares its index with times: entry i of both describes the same arrival.
    std::vector<BoxController*> boxes;
    std::vector<double> times;

    // The event outlives this local object, so the destructor has to take the subscription back; a
    // later hop would otherwise call into a dead Arrivals.
    Arrivals() { General::GameEvents::onBoxJumpOffToCar.Subscribe(this, &Arrivals::Arrived); }
    ~Arrivals() { General::GameEvents::onBoxJumpOffToCar.Unsubscribe(this, &Arrivals::Arrived); }
    void Arrived(int, BoxController* b)
    {
        boxes.push_back(b);
        times.push_back(engine::Time::timeAsDouble());
    }
};

class ProductBoxAreaTest : public testing_support::AssemblyFixture {};

TEST_F(ProductBoxAreaTest, NewestBoxGoesFirstThenOnePerCooldown)
{
    BuildCore({10});
    Machine m = BuildMachine();
    ProductBoxArea& lift = BuildLift(m, 6, 6, 0.5f);
    StepFrames(1);
    EXPECT_TRUE(lift.needBoxCanvas->activeSelf());
    EXPECT_FALSE(lift.maxCanvas->activeSelf());
    Arrivals arrivals;
    BoxController& a = Throw(lift);
    BoxController& b = Throw(lift);
    BoxController& c = Throw(lift);
    Step(0.31);   // all three have landed, in throw order
    ASSERT_EQ(lift.boxes, (std::vector<BoxController*>{&a, &b, &c}));
    EXPECT_EQ(a.transform().position(), lift.positions[0]->position());
    EXPECT_EQ(b.transform().position(), lift.positions[1]->position());
    EXPECT_FALSE(lift.needBoxCanvas->activeSelf());
    Step(5);
    // Last in, first out: c, thrown last, leaves first, and a, on slot 0, leaves last.
    EXPECT_EQ(arrivals.boxes, (std::vector<BoxController*>{&c, &b, &a}));
    ASSERT_EQ(arrivals.times.size(), 3u);
    // Hop 0.25 s, then the level's cooldown, then the next pass.
    EXPECT_NEAR(arrivals.times[1] - arrivals.times[0], 0.76, 0.03);
    // 0.25 + 0.5 makes 0.75 s, and waiting for the next pass adds a little; the 0.03 margin covers
    // a frame either way.
    EXPECT_NEAR(arrivals.times[2] - arrivals.times[1], 0.76, 0.03);
    // Still 3 after all three boxes have left, so boxCount does not tell how many lie in the lift;
    // boxes.size() does.
    EXPECT_EQ(lift.boxCount, 3);
    EXPECT_EQ(m.area->carController->currentPartCount, 3);
    EXPECT_TRUE(lift.needBoxCanvas->activeSelf());
}

TEST_F(ProductBoxAreaTest, EachBoxThatHopsOnTellsTheLiftsPlatform)
{
    BuildCore({10});
    Machine m = BuildMachine();
    ProductBoxArea& lift = BuildLift(m, 6, 6, 0.5f);
    auto& platform = lift.gameObject().AddComponent<engine::Animator>();
    // The parameter has to exist before the lift sets it. Nothing on this animator uses the
    // trigger up, so GetBool can still read it after the hop.
    platform.AddParameter(ProductBoxArea::kHop, engine::AnimatorParameterType::Trigger);
    lift.platform = &platform;
    StepFrames(1);
    EXPECT_FALSE(platform.GetBool(ProductBoxArea::kHop)) << "no box, no hop";
    Throw(lift);
    Step(0.6);   // landed, hopped and gone up the conveyor
    EXPECT_EQ(lift.boxes.size(), 0u);
    EXPECT_TRUE(platform.GetBool(ProductBoxArea::kHop)) << "the hop rang for the platform";
}

TEST_F(ProductBoxAreaTest, FullLiftShowsItsSignAndTakesNothingFromACarrier)
{
    BuildCore({10});
    Machine m = BuildMachine();
    // Built with 4 and 2, the lift is full at two boxes: the smaller number sets the limit.
    ProductBoxArea& lift = BuildLift(m, 4, 2);
    lift.myProductArea = nullptr;   // no car to send to: the boxes stay
    Player::BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 3, 3);
    StepFrames(1);
    Throw(lift);
    Throw(lift);
    Step(0.4);
    EXPECT_TRUE(lift.GiveMaxInfo());
    EXPECT_EQ(lift.GiveRemainingCount(), 0);
    EXPECT_TRUE(lift.maxCanvas->activeSelf());
    EXPECT_FALSE(lift.needBoxCanvas->activeSelf());

    carrier.transform().parent()->SetPosition(lift.transform().position());
    Step(1);
    EXPECT_EQ(carrier.currentBoxCount, 3);
    EXPECT_EQ(lift.boxes.size(), 2u);
    EXPECT_FALSE(carrier.canClaim);   // still full: no output may hand it a box it has no slot for
}

TEST_F(ProductBoxAreaTest, OnceTheCarHasItsCountTheLiftHoldsUntilThatAreasSale)
{
    BuildCore({2});
    Machine m = BuildMachine();
    ProductBoxArea& lift = BuildLift(m, 6, 6, 0.2f);
    StepFrames(1);
    for (int i = 0; i < 3; ++i) Throw(lift);
    Step(6);
    Area::CarController* first = m.area->carController;
    EXPECT_EQ(first->currentPartCount, 2);
    EXPECT_EQ(lift.boxes.size(), 1u);
    // A sale in area 1 must not release the third box; area 0's own sale does.
    General::GameEvents::CarSold(1, first);
    Step(3);
    EXPECT_EQ(lift.boxes.size(), 1u);
    General::GameEvents::CarSold(0, first);
    Step(3);
    EXPECT_TRUE(lift.boxes.empty());
    EXPECT_EQ(first->currentPartCount, 2);
    EXPECT_EQ(m.area->carController->currentPartCount, 1);   // the next car took it
}

TEST_F(ProductBoxAreaTest, SurplusFromTwoCarriersAtOnceIsStackedOnTheLastSlotAndStillSent)
{
    BuildCore({5});
    Machine m = BuildMachine();
    ProductBoxArea& lift = BuildLift(m, 3, 3, 0.2f);
    lift.myProductArea = nullptr;
    StepFrames(1);
    // Both carriers aimed at a lift with three free slots; nothing has landed yet.
    std::vector<BoxController*> thrown;
    for (int i = 0; i < 5; ++i) {
        // Boxes in the air are not counted, so the lift offers slot 0 for each throw. That is how
        // two carriers can bring more than it has room for.
        EXPECT_EQ(&lift.GivePosition(), lift.positions[0]);
        thrown.push_back(&Throw(lift));
    }
    Step(0.32);
    ASSERT_EQ(lift.boxes.size(), 5u);
    // Three slots less five boxes would be -2; the count stops at 0.
    EXPECT_EQ(lift.GiveRemainingCount(), 0);
    EXPECT_EQ(&lift.GivePosition(), lift.positions[2]);
    engine::Vec3 last = lift.positions[2]->position();
    EXPECT_EQ(thrown[2]->transform().position(), last);
    EXPECT_GT(thrown[3]->transform().position().y, last.y);
    EXPECT_GT(thrown[4]->transform().position().y, thrown[3]->transform().position().y);

    lift.myProductArea = m.area;
    Step(4);
    EXPECT_TRUE(lift.boxes.empty());
    EXPECT_EQ(m.area->carController->currentPartCount, 5);
}

TEST_F(ProductBoxAreaTest, PlayerDeliversOnlyTheMatchingKindAndAWorkerAnyKind)
{
    struct Case {
        const char* tag;
        PieceType carried;
        size_t delivered;
    };
    BuildCore({10});
    Machine m = BuildMachine();
    ProductBoxArea& lift = BuildLift(m);
    lift.myProductArea = nullptr;
    float x = -20;
    for (Case c : {Case{"Player", PieceType::PaintPiece, 0}, Case{"Player", PieceType::MetalPiece, 2}, Case{"Staff", PieceType::PaintPiece, 2}}) {
        SCOPED_TRACE(c.tag);
        Player::BoxCarryController& carrier = BuildCarrier(c.tag, c.carried, 4, 2, {x, 0, 0});
        x -= 5;
        StepFrames(1);
        // Boxes from earlier cases stay in the lift, so only the growth counts: none, then 0 to 2,
        // then 2 to 4.
        size_t before = lift.boxes.size();
        carrier.transform().parent()->SetPosition(lift.transform().position());
        Step(1);
        EXPECT_EQ(lift.boxes.size() - before, c.delivered);
        carrier.transform().parent()->SetPosition({x, 0, 20});
        Step(0.1);
    }
}

TEST_F(ProductBoxAreaTest, CarrierStandingInTheLiftHandsOverMoreAsBoxesGoUp)
{
    BuildCore({6});
    Machine m = BuildMachine();
    ProductBoxArea& lift = BuildLift(m, 2, 2, 0.3f);
    Player::BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 6, 6);
    StepFrames(1);
    // Placed once and not moved again: the lift holds two, so the other four boxes can only be
    // handed over as slots come free.
    carrier.transform().parent()->SetPosition(lift.transform().position());
    Step(12);
    EXPECT_EQ(carrier.currentBoxCount, 0);
    EXPECT_EQ(m.area->carController->currentPartCount, 6);
}

}  // namespace
