/*
 * Checks what happens to pieces that leave their pile: the catcher puts one that fell past the
 * factory floor back on its pile, and leaves one that merely spilled onto the floor where it is.
 * In both cases the pile's count of pieces stays the same. A full pile at rest must also give the
 * physics no trigger contacts to scan.
 */
#include "game/area/StrayPieceCatcher.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/scene/factory/BuildFactoryFloor.h"
#include "tests/game/area/LineFixture.h"

namespace {

using General::PieceType;

class StrayPieces : public testing_support::LineFixture {
protected:
    // The pile fills only while the test steps, so a test has to step several seconds before it
    // counts settled pieces. Also sets catcher, which is null until then.
    Area::PileArea& FullPile(int count)
    {
        Area::PileArea& pile = *Line(0, PieceType::MetalPiece).pile;
        pile.maxPileCount = count;
        engine::Scene::BuildScope build(scene());
        catcher = &Scenes::BuildFactoryFloor(scene(), {{0, PieceType::MetalPiece, {0, 0, 0}}});
        return pile;
    }
    // Pieces of the pile lying within a magnet's reach of its middle.
    int InReach(const Area::PileArea& pile)
    {
        int n = 0;
        for (auto* p : LyingPieces()) n += engine::Math::Distance(p->transform().position(), pile.transform().position()) < 2.5f;
        return n;
    }
    Area::StrayPieceCatcher* catcher = nullptr;
};

TEST_F(StrayPieces, APieceThatLeavesTheFactoryComesBackToItsPileAndThePileLosesNone)
{
    Area::PileArea& pile = FullPile(6);
    Step(6.0);
    ASSERT_EQ(InReach(pile), 6);
    struct Case {
        const char* how;
        engine::Vec3 offset;   // from the pile
        bool back;             // sent back, rather than left lying on the floor
    };
    // 60 units to the side is beyond the floor. 4 units is outside the 2.5 reach but still on the
    // floor, so nothing sends the piece back.
    for (Case c : {Case{"thrown past the floor's edge", {60, 1, 0}, true}, Case{"spilled onto the floor", {0, 0.5f, 4}, false}}) {
        SCOPED_TRACE(c.how);
        EnvironmentObjects::PieceBehaviours& piece = *LyingPieces().front();
        // The catcher's counter runs on across the cases, so each case checks its growth.
        int returned = catcher->returned;
        piece.transform().SetPosition(pile.transform().position() + c.offset);
        piece.myBody->SetVelocity({0, -2, 0});
        Step(8.0);
        EXPECT_EQ(catcher->returned - returned, c.back ? 1 : 0);
        EXPECT_GT(piece.transform().position().y, -0.05f) << "it lies on the bin or the floor, not below";
        EXPECT_TRUE(piece.myBody->IsSleeping()) << "it came to rest";
        EXPECT_EQ(pile.currentPieceCount, 6);
        if (c.back) {
            EXPECT_EQ(InReach(pile), 6);
        }
        piece.transform().SetPosition(pile.transform().position() + engine::Vec3(0, 3, 0));   // put back for the next case
        Step(4.0);
    }
}

TEST_F(StrayPieces, AFullPileCostsNoTriggerWork)
{
    Area::PileArea& pile = FullPile(10);
    Step(8.0);
    ASSERT_EQ(InReach(pile), 10);
    EXPECT_EQ(app.system<engine::PhysicsWorld>().scannedManifolds(), 0) << "its volume ignores its resting pieces";
}

}  // namespace
