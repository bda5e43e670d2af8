/*
 * Runs the magnet against whole production lines: a line works for eight seconds so that pieces
 * lie ready, then a magnet is moved onto them and away again or onto a grinder. The tests compare
 * what the magnet holds, what the grinder made and what the pools got back. Positions are set
 * first and checked after the steps that follow.
 */
#include "game/player/MagnetController.h"

#include <algorithm>
#include <set>

#include "game/utils/BriskPoolManager.h"
#include "tests/game/area/LineFixture.h"

namespace {

using General::PieceType;
using PellanUtils::Pooling::BriskPoolManager;

class MagnetControllerTest : public testing_support::LineFixture {};

TEST_F(MagnetControllerTest, APutAwayMagnetClaimsNothingAndOneJustOutClaims)
{
    Line(0, PieceType::MetalPiece);
    Step(8.0);
    auto* piece = LyingPieces().front();
    engine::Vec3 at = piece->transform().position();
    auto& magnet = Magnet(5);
    // The limit is strict: at exactly 0.005 nothing is claimed, at 0.006 one piece is. The refused
    // scale goes first because a claimed piece is held from then on and could not show a refusal.
    for (float scale : {0.005f, 0.006f}) {
        SCOPED_TRACE(scale);
        magnet.transform().SetLocalScale(scale);
        MoveTo(magnet, at);
        Step(0.1);
        EXPECT_EQ(magnet.CurrentPieceCount(), scale > 0.005f ? 1 : 0);
        EXPECT_EQ(piece->isDone, scale > 0.005f);
        Away(magnet);
        Step(0.1);
    }
    EXPECT_EQ(magnet.pieces.front(), piece);
}

TEST_F(MagnetControllerTest, ASecondGrinderContactDuringAPourHandsNoPieceInTwice)
{
    auto line = Line(0, PieceType::MetalPiece);
    Step(8.0);
    auto& magnet = Loaded(5, *line.pile);
    // In, out and in again while the five pieces are still being poured.
    Pour(magnet, *line.grinder);
    Away(magnet);
    StepFrames(1);
    Pour(magnet, *line.grinder);
    Step(2.0);
    EXPECT_EQ(magnet.CurrentPieceCount(), 0);
    EXPECT_FALSE(magnet.isPouring);
    EXPECT_EQ(Made(*line.grinder), 5);
    Step(1.0);
    // Each piece went back to its pool once.
    auto& pool = BriskPoolManager::PoolInit().GetPool(metalPieces)->_objectList;
    // The set drops repeats, so the sizes match only if no object is listed twice.
    EXPECT_EQ(std::set<engine::GameObject*>(pool.begin(), pool.end()).size(), pool.size());
}

TEST_F(MagnetControllerTest, AMixedLoadGoesIntoTheFirstPiecesGrinderAndEachPieceBackToItsOwnPool)
{
    auto metal = Line(0, PieceType::MetalPiece);
    auto paint = Line(1, PieceType::PaintPiece, {0, 0, -16});
    Step(8.0);
    auto& magnet = Magnet(1);
    Collect(magnet, *paint.pile);
    // Raised only after the paint piece is on, so that piece stays first and two metal pieces fill
    // the rest.
    magnet.maxCapacity = 3;
    Collect(magnet, *metal.pile);
    ASSERT_EQ(magnet.CurrentPieceCount(), 3);
    // A copy, since pouring empties the magnet's own list before the pieces are looked up.
    std::vector<EnvironmentObjects::PieceBehaviours*> load = magnet.pieces;

    Pour(magnet, *metal.grinder);   // the first piece is paint: the metal grinder takes nothing
    Step(0.5);
    EXPECT_EQ(magnet.CurrentPieceCount(), 3);
    EXPECT_EQ(Made(*metal.grinder), 0);
    Pour(magnet, *paint.grinder);
    Step(3.0);
    EXPECT_EQ(magnet.CurrentPieceCount(), 0);
    EXPECT_EQ(Made(*paint.grinder), 3);
    for (auto* p : load) {
        auto& own = BriskPoolManager::PoolInit().GetPool(p->pieceType == PieceType::PaintPiece ? paintPieces : metalPieces)->_objectList;
        EXPECT_EQ(std::count(own.begin(), own.end(), &p->gameObject()), 1);
        EXPECT_FALSE(p->gameObject().activeSelf());
    }
}

}  // namespace
