/*
 * Lets carriers pick up boxes and throw them onto lifts, and checks the count, the visible slots
 * and the timing. A carrier shows its load as slot objects switched on and off, not as the boxes
 * themselves: a claimed box flies in and returns to its pool once its slot shows, while a
 * delivered one is thrown and ends up in the lift's list. Pickups are started by raising the claim
 * event, deliveries by moving the carrier to a lift. Each test builds the core first, then lifts
 * and carriers, and runs a frame before acting.
 */
#include "game/player/BoxCarryController.h"

#include <vector>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "tests/game/area/AssemblyFixture.h"

namespace {

using Area::BoxController;
using Area::ProductBoxArea;
using General::PieceType;
using Player::BoxCarryController;

// Notes every box thrown onto a lift: where it starts its flight, and when.
struct Throws {
    // Entry i here and in `times` belong to the same throw.
    std::vector<engine::Vec3> from;
    std::vector<double> times;

    // The event is global, so the subscription must end with this object, or a later delivery
    // would call into a dead one.
    Throws() { General::GameEvents::onBoxDelivered.Subscribe(this, &Throws::Delivered); }
    ~Throws() { General::GameEvents::onBoxDelivered.Unsubscribe(this, &Throws::Delivered); }
    void Delivered(ProductBoxArea*, BoxController* bc)
    {
        // Read while the event is being raised, before any further frame can move the box.
        from.push_back(bc->transform().position());
        times.push_back(engine::Time::timeAsDouble());
    }
};

class BoxCarryControllerTest : public testing_support::AssemblyFixture {
protected:
    // A lift that sends nothing on, so what it holds stays countable.
    ProductBoxArea& StillLift(int slots)
    {
        Machine m = BuildMachine();
        ProductBoxArea& lift = BuildLift(m, slots, slots);
        lift.myProductArea = nullptr;
        return lift;
    }
    // The carrier hangs under the figure, so the figure is what moves, taking carrier and slots
    // along.
    static void WalkTo(BoxCarryController& carrier, const engine::Vec3& at) { carrier.transform().parent()->SetPosition(at); }
    // Lowest slot first, so a stack that empties from the top turns false from the end.
    static std::vector<bool> Shown(const BoxCarryController& carrier)
    {
        std::vector<bool> shown;
        for (auto* slot : carrier.boxes) shown.push_back(slot->activeSelf());
        return shown;
    }
    // Taken straight from the pool, as an output would get it; it counts as activated there until
    // it is returned.
    BoxController& OutputBox() { return *PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(boxDef)->GetComponent<BoxController>(); }
};

TEST_F(BoxCarryControllerTest, FiveBoxesAtALiftThatTakesThreeThrowThreeFromTheTopAndKeepTwo)
{
    BuildCore();
    ProductBoxArea& lift = StillLift(3);
    BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 5, 5);
    StepFrames(1);
    Throws throws;
    WalkTo(carrier, lift.transform().position());
    // Time for the first throw but not the second, due 0.2 s later, so just the top slot is dark.
    Step(0.1);
    EXPECT_TRUE(carrier.isDelivering);
    EXPECT_EQ(Shown(carrier), (std::vector<bool>{true, true, true, true, false}));
    Step(1);
    EXPECT_FALSE(carrier.isDelivering);
    EXPECT_EQ(carrier.currentBoxCount, 2);
    EXPECT_EQ(Shown(carrier), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(lift.boxes.size(), 3u);
    // The flying boxes start at the bottom slots, one every 0.2 s.
    ASSERT_EQ(throws.from.size(), 3u);
    // The figure has not moved since it arrived, so the slots' positions now are still those the
    // boxes left from.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(throws.from[i], carrier.boxes[i]->transform().position());
    // Throws happen on frames, so a gap may miss 0.2 s by a little.
    EXPECT_NEAR(throws.times[1] - throws.times[0], 0.2, 0.021);
    EXPECT_NEAR(throws.times[2] - throws.times[1], 0.2, 0.021);
    // With two of five slots in use there is room again, so claiming reopens once the delivery is
    // over.
    EXPECT_TRUE(carrier.canClaim);
}

TEST_F(BoxCarryControllerTest, PickupLandsOnTheLowestFreeSlotAndTheFullStackStopsClaiming)
{
    BuildCore();
    BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 3, 0);
    BoxCarryController& other = BuildCarrier("Staff", PieceType::MetalPiece, 3, 0, {20, 0, 0});
    StepFrames(1);
    auto& pool = Live(boxDef);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(carrier.canClaim);
        BoxController& box = OutputBox();
        General::GameEvents::BoxClaimed(&carrier, &box);
        // Claiming closes at once and opens again only after the box has landed, which the next
        // round's ASSERT relies on. Otherwise a second box could be claimed while the first is in
        // the air.
        EXPECT_FALSE(carrier.canClaim);
        EXPECT_EQ(box.transform().parent(), nullptr);
        // The count includes a box from the moment it is claimed, while its slot appears only on
        // landing; in between the two differ by one.
        EXPECT_EQ(carrier.currentBoxCount, i + 1);
        EXPECT_FALSE(carrier.boxes[size_t(i)]->activeSelf());
        Step(0.2);
        EXPECT_TRUE(carrier.boxes[size_t(i)]->activeSelf());
        EXPECT_FALSE(box.gameObject().activeSelf());   // back in its pool
    }
    // The third landing does not reopen claiming, because the stack is full.
    EXPECT_FALSE(carrier.canClaim);
    EXPECT_TRUE(carrier.IsMax());
    EXPECT_EQ(pool._activatedCount, 0);
    EXPECT_EQ(other.currentBoxCount, 0);   // a claim names one carrier

    // Should an output hand a full carrier a box after all, it goes back to its pool.
    BoxController& extra = OutputBox();
    General::GameEvents::BoxClaimed(&carrier, &extra);
    Step(0.1);
    EXPECT_EQ(carrier.currentBoxCount, 3);
    EXPECT_FALSE(extra.gameObject().activeSelf());
    EXPECT_EQ(pool._activatedCount, 0);
}

TEST_F(BoxCarryControllerTest, OnlyThePlayersCarrierVibratesAndOnlyWithHapticOn)
{
    struct Case {
        bool isPlayer;
        int haptic;
        size_t vibrations;
    };
    BuildCore();
    float x = 20;
    // `x` grows before use, putting the carriers at 30, 40 and 50, apart from the earlier ones
    // that stay in the scene.
    for (Case c : {Case{true, 1, 1}, Case{true, 0, 0}, Case{false, 1, 0}}) {
        SCOPED_TRACE(c.isPlayer);
        engine::Prefs::SetInt("Haptic", c.haptic);
        BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 2, 0, {x += 10, 0, 0});
        carrier.isPlayer = c.isPlayer;
        StepFrames(1);
        // The list of vibrations keeps growing over the cases, so only the difference counts.
        size_t before = app.system<engine::Haptics>().played().size();
        General::GameEvents::BoxClaimed(&carrier, &OutputBox());
        EXPECT_EQ(app.system<engine::Haptics>().played().size() - before, c.vibrations);
        Step(0.2);
    }
}

TEST_F(BoxCarryControllerTest, SecondLiftDuringADeliveryGetsNothing)
{
    BuildCore();
    // Six slots for four boxes, so the first lift never has to refuse one.
    ProductBoxArea& first = StillLift(6);
    Machine m2 = BuildMachine(1, false, {10, 0, 20});
    ProductBoxArea& second = BuildLift(m2);
    second.myProductArea = nullptr;
    BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 4, 4);
    StepFrames(1);
    WalkTo(carrier, first.transform().position());
    Step(0.1);
    // Without a delivery under way the request below would not be a second one, and the test would
    // show nothing.
    ASSERT_TRUE(carrier.isDelivering);
    // Raised by hand, since the carrier stays at the first lift and does not walk into the other.
    General::GameEvents::BoxDelivering(&carrier, &second);
    // Four throws 0.2 s apart take well under a second; the rest is for the last flight.
    Step(1.5);
    EXPECT_EQ(first.boxes.size(), 4u);
    EXPECT_TRUE(second.boxes.empty());
    EXPECT_EQ(carrier.currentBoxCount, 0);
}

TEST_F(BoxCarryControllerTest, JointedStackFollowsTheFigureAndIsStraightenedAtEachPickup)
{
    BuildCore();
    BoxCarryController& carrier = BuildCarrier("Player", PieceType::MetalPiece, 3, 0);
    {
        // Each slot a body welded to the one below, the lowest to the carrier's own body.
        engine::Scene::BuildScope build(scene());
        engine::Rigidbody* below = &carrier.gameObject().AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by forces, so the stack hangs on it without pulling it
        // along.
        below->isKinematic = true;
        for (engine::GameObject* slot : carrier.boxes) {
            auto& body = slot->AddComponent<engine::Rigidbody>();
            auto& joint = slot->AddComponent<engine::FixedJoint>();
            joint.connectedBody = below;
            // Same order as the slots, so joint i holds slot i, as the checks below expect.
            carrier.joints.push_back(&joint);
            // The chain climbs one slot each round: slot 0 is tied to the carrier, slot 1 to slot
            // 0, slot 2 to slot 1.
            below = &body;
        }
    }
    StepFrames(1);
    ASSERT_EQ(carrier.firstJointPositions.size(), 3u);
    // With automatic set-up off, the physics does not work the connected anchor out again when the
    // slots are moved.
    EXPECT_FALSE(carrier.joints[0]->autoConfigureConnectedAnchor);
    EXPECT_EQ(carrier.firstJointPositions[2], engine::Vec3(0, 2, 0.6f));

    // Walking drags the welded slots along with the figure.
    engine::Transform& figure = *carrier.transform().parent();
    for (int i = 0; i < 25; ++i) {
        figure.Translate({0.1f, 0, 0});
        StepFrames(1);
    }
    // The figure has gone 25 x 0.1 = 2.5 units; the stack gets a second to settle behind it.
    Step(1);
    engine::Vec3 top = carrier.boxes[2]->transform().position();
    EXPECT_NEAR(top.x, figure.position().x, 0.3f);
    // 2 is the top slot's own resting height, so the stack has neither sagged nor stretched by
    // much.
    EXPECT_NEAR(top.y, figure.position().y + 2, 0.3f);

    // The middle of the stack is bent by hand, both slot and joint anchor, to give the next pickup
    // something to straighten.
    carrier.boxes[1]->transform().SetLocalPosition({0.4f, 1.7f, 0.2f});
    carrier.joints[1]->anchor = {0.1f, 0, 0};
    General::GameEvents::BoxClaimed(&carrier, &OutputBox());
    // No frame has run since the claim, so the straightening must happen while the claim itself is
    // handled, and for the whole stack, not just the slot being filled.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(carrier.joints[i]->anchor, engine::Vec3(0));
        EXPECT_EQ(carrier.boxes[i]->transform().localPosition(), carrier.firstJointPositions[i]);
    }
}

}  // namespace
