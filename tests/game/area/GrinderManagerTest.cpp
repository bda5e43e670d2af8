/*
 * Follows pieces from the pile through the grinder to the output: a magnet is loaded, placed in
 * the grinder's volume and emptied, and each three pieces become a box listed both by the grinder
 * and by its output. The tests cover leftover pieces, a full grinder, two areas side by side and
 * the choice of level from stored prefs. Claims are raised by hand as BoxClaimed events, with no
 * carrier in the scene.
 */
#include "game/area/GrinderManager.h"

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "game/area/BoxController.h"
#include "tests/game/area/LineFixture.h"

namespace {

using General::PieceType;

class GrinderManagerTest : public testing_support::LineFixture {};

TEST_F(GrinderManagerTest, FivePiecesMakeOneBoxAndKeepTwo)
{
    auto line = Line(0, PieceType::MetalPiece);
    // The pile needs this time to fill; Loaded fails its check if too few pieces lie within reach.
    Step(8.0);
    auto& magnet = Loaded(5, *line.pile);
    Pour(magnet, *line.grinder);
    Step(4.0);
    EXPECT_EQ(magnet.CurrentPieceCount(), 0);
    // Five pieces make one box of three and leave two counted towards the next.
    EXPECT_EQ(line.grinder->currentPieceCount, 2);
    // A box moves from this count into the boxes list, so zero here with one listed box means
    // nothing is still on its way.
    EXPECT_EQ(line.grinder->currentBoxCount, 0);
    ASSERT_EQ(line.grinder->boxes.size(), 1u);
    ASSERT_EQ(line.output->myBoxes.size(), 1u);
    Area::BoxController* box = line.output->myBoxes.front();
    // Both lists point to the same box, not to copies.
    EXPECT_EQ(box, line.grinder->boxes.front());
    EXPECT_EQ(box->myGrinder, line.grinder);
    EXPECT_TRUE(box->canBeObtained && box->isDone);
    EXPECT_LT(engine::Math::Distance(box->transform().position(), line.output->positions[0]->position()), 0.01f);
}

TEST_F(GrinderManagerTest, AFullGrinderLosesAPouredPieceAndShowsItsSign)
{
    auto line = Line(0, PieceType::MetalPiece);
    // Lowers the first level's capacity from 4 to 1, so a single box fills the grinder.
    line.grinder->grinders[0].boxCapacity = 1;
    Step(8.0);
    auto& magnet = Loaded(3, *line.pile);
    Pour(magnet, *line.grinder);
    Step(2.5);
    ASSERT_EQ(line.grinder->boxes.size(), 1u);
    EXPECT_FALSE(line.grinder->CanGrind());
    EXPECT_TRUE(line.grinder->maxCanvas->activeSelf());
    // A piece poured into the full grinder is taken in and lost.
    auto& late = Loaded(1, *line.pile);
    Pour(late, *line.grinder);
    Step(1.0);
    EXPECT_EQ(late.CurrentPieceCount(), 0);
    // The piece left the magnet but neither counts towards a box nor made one.
    EXPECT_EQ(line.grinder->currentPieceCount, 0);
    EXPECT_EQ(line.grinder->boxes.size(), 1u);
    EXPECT_TRUE(line.grinder->maxCanvas->activeSelf());
    // Emptying the output hides the sign.
    General::GameEvents::BoxClaimed(nullptr, line.grinder->boxes.front());
    StepFrames(1);
    EXPECT_TRUE(line.grinder->CanGrind());
    EXPECT_FALSE(line.grinder->maxCanvas->activeSelf());
}

TEST_F(GrinderManagerTest, GrindersOfDifferentAreasTakeOnlyTheirOwnBoxes)
{
    auto metal = Line(0, PieceType::MetalPiece);
    // Same kind as the first line and 20 units away, so only the area tells their boxes apart.
    auto other = Line(2, PieceType::MetalPiece, {0, 0, 20});
    Step(8.0);
    auto& first = Loaded(3, *metal.pile);
    // Three pieces against six give one box against two, so a box credited to the wrong grinder
    // shows in the sizes.
    auto& second = Loaded(6, *other.pile);
    Pour(first, *metal.grinder);
    Pour(second, *other.grinder);
    Step(6.0);
    for (auto* g : {metal.grinder, other.grinder}) {
        EXPECT_EQ(g->currentBoxCount, 0) << "area " << g->areaID;
        for (auto* box : g->boxes) EXPECT_EQ(box->myGrinder, g) << "area " << g->areaID;
        for (auto* box : g->boxArea->myBoxes) EXPECT_EQ(box->myGrinder, g) << "area " << g->areaID;
    }
    EXPECT_EQ(metal.grinder->boxes.size(), 1u);
    EXPECT_EQ(other.grinder->boxes.size(), 2u);
    EXPECT_EQ(other.output->myBoxes.size(), 2u);
    // Claiming area 2's first box closes its queue up and leaves area 0 alone.
    engine::Vec3 metalBox = metal.grinder->boxes[0]->transform().position();
    General::GameEvents::BoxClaimed(nullptr, other.grinder->boxes[0]);
    EXPECT_EQ(metal.grinder->boxes.size(), 1u);
    // No frame runs after the claim: the remaining box has already moved up to the first position
    // when the event returns.
    ASSERT_EQ(other.grinder->boxes.size(), 1u);
    EXPECT_LT(engine::Math::Distance(other.grinder->boxes[0]->transform().position(), other.grinder->boxPositions[0]->position()), 1e-4f);
    EXPECT_EQ(metal.grinder->boxes[0]->transform().position(), metalBox);
}

TEST_F(GrinderManagerTest, StoredLevelPicksItsRowAndATamperedOneIsClampedWithOneLine)
{
    auto line = Line(3, PieceType::PaintPiece);
    StepFrames(1);
    Area::GrinderManager& g = *line.grinder;
    struct Case {
        const char* stored;   // nullptr: no key
        int row;
        bool logged;
    };
    // The fixture gives three levels, rows 0 to 2. A stored 7 is clamped to 2 and -4 to 0, and a
    // value that is no number falls back to 0, each with one log line; a missing key means row 0
    // and logs nothing.
    const Case cases[] = {{nullptr, 0, false}, {"1", 1, false}, {"2", 2, false}, {"7", 2, true}, {"-4", 0, true}, {"x", 0, true}};
    for (const Case& c : cases) {
        // Removes the previous case's value, so the nullptr case really finds no key.
        engine::Prefs::DeleteKey("Grinder3Level");
        if (c.stored && std::string(c.stored) == "x")
            engine::Prefs::SetString("Grinder3Level", "x");
        else if (c.stored)
            engine::Prefs::SetInt("Grinder3Level", std::stoi(c.stored));
        // Starts after the prefs are written, so the line count covers SetMyGrinder alone.
        engine::LogCapture log;
        g.SetMyGrinder();
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        EXPECT_EQ(g.currentGrinder, &g.grinders[size_t(c.row)]);
        // Exactly one level's object may be active, so switching must also hide the one shown by
        // the previous case.
        for (size_t i = 0; i < g.grinders.size(); ++i) EXPECT_EQ(g.grinders[i].grinderObject->activeSelf(), int(i) == c.row);
        EXPECT_EQ(int(log.lines().size()), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.Contains("Grinder3Level"));
        }
    }
}

}  // namespace
