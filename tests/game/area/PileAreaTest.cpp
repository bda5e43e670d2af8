#include "game/area/PileArea.h"

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/game/area/LineFixture.h"

namespace {

using General::PieceType;

class PileAreaTest : public testing_support::LineFixture {};

TEST_F(PileAreaTest, FillsOnePieceEveryFifteenHundredthsUpToItsCount)
{
    for (int maxCount : {0, 5}) {
        Area::PileArea& pile = *Line(maxCount, PieceType::MetalPiece, {0, 0, 30.0f * float(maxCount)}).pile;
        pile.maxPileCount = maxCount;
        std::vector<double> spawnedAt;
        for (int frame = 0; frame < 100; ++frame) {
            int before = pile.currentPieceCount;
            StepFrames(1);
            if (pile.currentPieceCount != before) spawnedAt.push_back(Now());
            ASSERT_LE(pile.currentPieceCount, maxCount);
        }
        ASSERT_EQ(int(spawnedAt.size()), maxCount);
        for (size_t i = 1; i < spawnedAt.size(); ++i) {
            EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], 0.15 - 1e-6) << "piece " << i;
            EXPECT_LE(spawnedAt[i] - spawnedAt[i - 1], 0.15 + 0.02 + 1e-6) << "piece " << i;
        }
    }
}

TEST_F(PileAreaTest, PiecesRideInAndComeToRestInTheBinAsFreeBodies)
{
    Area::PileArea& pile = *Line(0, PieceType::PaintPiece).pile;
    pile.maxPileCount = 8;
    Step(8.0);
    auto pieces = LyingPieces();
    ASSERT_EQ(int(pieces.size()), 8);
    engine::Vec3 bin = pile.transform().position();
    for (auto* p : pieces) {
        EXPECT_EQ(p->pieceType, PieceType::PaintPiece);
        EXPECT_FALSE(p->myBody->isKinematic);
        EXPECT_TRUE(p->myBody->useGravity);
        EXPECT_EQ(p->gameObject().layer, EnvironmentObjects::PieceBehaviours::kPileLayer);
        EXPECT_EQ(p->gameObject().parent(), nullptr);
        engine::Vec3 at = p->transform().position();
        EXPECT_LT(std::abs(at.x - bin.x), 1.3f);
        EXPECT_LT(std::abs(at.z - bin.z), 1.3f);
        EXPECT_GT(at.y, bin.y - 0.05f);
        EXPECT_LT(at.y, bin.y + 1.2f) << "still falling or stacked too high";
        EXPECT_LT(engine::Math::Magnitude(p->myBody->velocity()), 0.5f);
    }
}

TEST_F(PileAreaTest, EachClaimIsCountedOffOnceAndRefilled)
{
    Area::PileArea& pile = *Line(0, PieceType::MetalPiece).pile;
    pile.maxPileCount = 6;
    Step(8.0);
    auto& first = Loaded(3, pile);
    auto& second = Magnet(10);
    // The second magnet sweeps through the first one's pieces on their way: they stay with the first.
    MoveTo(second, first.pieces.front()->transform().position());
    StepFrames(1);
    for (auto* p : second.pieces) EXPECT_EQ(std::count(first.pieces.begin(), first.pieces.end(), p), 0);
    Away(second);
    Step(2.0);
    // The pile is full again and holds exactly what it counts: no piece was counted off twice.
    int unclaimed = 0;
    for (auto* p : scene().FindObjectsOfType<EnvironmentObjects::PieceBehaviours>()) unclaimed += p->isDone ? 0 : 1;
    EXPECT_EQ(pile.currentPieceCount, 6);
    EXPECT_EQ(unclaimed, 6);
}

TEST_F(PileAreaTest, PiecesLeftInTheBinAfterMagnetsTookFromTheHeapAllLieOnSomething)
{
    Area::PileArea& pile = *Line(0, PieceType::MetalPiece).pile;
    pile.maxPileCount = 30;
    Step(8.0);
    pile.maxPileCount = 0;   // no refill: what is left is what the takes left behind
    // A magnet wider than the bin takes whichever pieces it meets first, low ones too.
    for (int load = 0; load < 3; ++load) Loaded(4, pile);
    Step(3.0);
    // There is no factory floor here: a piece knocked over the bin's wall is gone.
    const engine::Vec3 bin = pile.transform().position();
    std::vector<EnvironmentObjects::PieceBehaviours*> pieces;
    for (auto* p : LyingPieces())
        if (p->transform().position().y > bin.y - 0.5f) pieces.push_back(p);
    ASSERT_GE(int(pieces.size()), 15);
    // Set every one moving again: any that hung in the air where a taken piece held it drops.
    std::vector<float> heights;
    for (auto* p : pieces) {
        heights.push_back(p->transform().position().y);
        p->myBody->freezeAtRestAfter = 0;
        p->myBody->WakeUp();
    }
    Step(3.0);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i]->transform().position().y, heights[i], 0.05f) << pieces[i]->name();
}

}  // namespace
