/*
 * Checks how boxes waiting at a line's output pass to a carrier standing in it: which carrier gets
 * them, how fast, and how soon after landing. Each test builds a metal line, lets its pile fill
 * for 8 s, loads a magnet there and pours it into the grinder. Carriers are parked far off and
 * take part only once a test sets their position inside the output.
 */
#include "game/area/BoxArea.h"

#include "engine/physics/BoxCollider.h"
#include "game/area/BoxController.h"
#include "game/player/BoxCarryController.h"
#include "tests/game/area/LineFixture.h"

namespace {

using General::PieceType;

class BoxAreaTest : public testing_support::LineFixture {
protected:
    // A carrier as the player holds it: a trigger tagged "CarryController" with five stack slots.
    Player::BoxCarryController& Carrier(PieceType kind)
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& o = scene().CreateObject("Carrier");
        o.tag = "CarryController";
        o.transform().SetPosition({0, 30, -40});
        o.AddComponent<engine::BoxCollider>().isTrigger = true;
        auto& carrier = o.AddComponent<Player::BoxCarryController>();
        carrier.pieceType = kind;
        carrier.isBarrelCarrier = kind == PieceType::PaintPiece;
        carrier.maxBoxCount = 5;
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& slot = scene().CreateObject("Slot", &o);
            slot.transform().SetLocalPosition({0, 0.5f * float(i), 0});
            slot.SetActive(false);
            carrier.boxes.push_back(&slot);
        }
        return carrier;
    }
};

TEST_F(BoxAreaTest, ABarrelCarrierTakesNothingAtAMetalOutputAndABoxCarrierOneBoxEveryQuarterSecond)
{
    auto line = Line(0, PieceType::MetalPiece);
    Step(8.0);
    // Three pieces make a box, so these nine give the three boxes expected below.
    auto& magnet = Loaded(9, *line.pile);
    Pour(magnet, *line.grinder);
    Step(6.0);
    ASSERT_EQ(line.output->myBoxes.size(), 3u);

    auto& barrels = Carrier(PieceType::PaintPiece);
    auto& crates = Carrier(PieceType::MetalPiece);
    engine::Vec3 inOutput = line.output->transform().position() + engine::Vec3(0, 1, 0);
    barrels.transform().SetPosition(inOutput);
    // A full second is four times the quarter-second pace, so a count still at 0 means refusal by
    // kind, not lack of time.
    Step(1.0);
    EXPECT_EQ(line.output->myBoxes.size(), 3u);
    EXPECT_EQ(barrels.CurrentBoxCount(), 0);

    // The barrel carrier leaves before the other enters, so just one carrier stands in the output.
    barrels.transform().SetPosition({0, 30, -40});
    crates.transform().SetPosition(inOutput);
    std::vector<double> handedAt;
    for (int frame = 0; frame < 75; ++frame) {
        // Three boxes leaving in exactly three recorded changes means that no frame handed out two
        // at once.
        size_t before = line.output->myBoxes.size();
        StepFrames(1);
        if (line.output->myBoxes.size() != before) handedAt.push_back(Now());
    }
    ASSERT_EQ(handedAt.size(), 3u);
    for (size_t i = 1; i < handedAt.size(); ++i) EXPECT_GE(handedAt[i] - handedAt[i - 1], 0.25 - 1e-6);
    EXPECT_EQ(crates.CurrentBoxCount(), 3);
    EXPECT_EQ(barrels.CurrentBoxCount(), 0);
    EXPECT_TRUE(line.grinder->boxes.empty());
}

TEST_F(BoxAreaTest, ABoxIsHandedOutOnlyOnceItWaitsAtTheOutput)
{
    auto line = Line(0, PieceType::MetalPiece);
    auto& crates = Carrier(PieceType::MetalPiece);
    Step(8.0);
    // The carrier is in place before anything is poured, so the hand-over waits on the box and not
    // on the carrier's arrival.
    crates.transform().SetPosition(line.output->transform().position() + engine::Vec3(0, 1, 0));
    auto& magnet = Loaded(3, *line.pile);
    Pour(magnet, *line.grinder);
    // From its landing at the grinder until it is added to the output, 0.45 s later, it stays put.
    double landedAt = -1;
    // Ends on the frame the carrier gets its box, so Now() after the loop is the hand-over time;
    // 200 frames cap the wait.
    for (int frame = 0; frame < 200 && crates.CurrentBoxCount() == 0; ++frame) {
        StepFrames(1);
        if (landedAt < 0 && !line.grinder->boxes.empty()) landedAt = Now();
    }
    // Without a landing, landedAt would still be -1 and the differences below would mean nothing.
    ASSERT_GT(landedAt, 0);
    ASSERT_EQ(crates.CurrentBoxCount(), 1);
    EXPECT_GE(Now() - landedAt, 0.45 - 1e-6);
    EXPECT_LE(Now() - landedAt, 0.45 + 0.04 + 1e-6);
}

}  // namespace
