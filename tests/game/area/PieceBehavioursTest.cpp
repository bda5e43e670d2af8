/*
 * Checks what a piece leaves behind when it changes hands: from conveyor to magnet, from magnet to
 * grinder and pool, and from a magnet that strays too far back to its pile. The line fixture
 * supplies the pile, the magnets and the grinder, and the tests limit maxPileCount to control how
 * many pieces are about. The last test adds a physical figure to show that a carried load exerts
 * no push.
 */
#include "game/area/PieceBehaviours.h"

#include <set>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/utils/BriskPoolManager.h"
#include "tests/game/area/LineFixture.h"

namespace {

class PieceBehavioursTest : public testing_support::LineFixture {};

TEST_F(PieceBehavioursTest, APieceClaimedOnItsRideLeavesThePathForTheMagnet)
{
    Area::PileArea& pile = *Line(0, General::PieceType::MetalPiece).pile;
    // With a single piece allowed, the search by type below can find no other, and 0.6 s is short
    // enough to catch it still on the conveyor.
    pile.maxPileCount = 1;
    Step(0.6);
    auto* piece = scene().FindObjectOfType<EnvironmentObjects::PieceBehaviours>();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->isHoppedOnConveyor);
    auto& magnet = Magnet(1);
    MoveTo(magnet, piece->transform().position() + engine::Vec3(0, 1, 0));
    StepFrames(2);
    ASSERT_EQ(magnet.CurrentPieceCount(), 1);
    EXPECT_FALSE(piece->isHoppedOnConveyor);
    EXPECT_EQ(piece->gameObject().parent(), nullptr);
    Step(2.0);
    EXPECT_LT(engine::Math::Distance(piece->transform().position(), magnet.transform().position()), 0.1f);
    // Carried more than 8 m from its pile, it is put back 3 to 5 m above the pile.
    MoveTo(magnet, pile.transform().position() + engine::Vec3(0, 1, 9));
    Step(2.0);
    // The magnet is 9 m along and 1 m up from the pile, about 9.06 m away and so past the 8 m
    // limit. The check is called directly, so the new position can be read at once, before the
    // piece falls.
    piece->CheckMyPosition();
    engine::Vec3 offset = piece->transform().position() - pile.transform().position();
    EXPECT_LE(std::abs(offset.x), 2.0f);
    EXPECT_GE(offset.y, 3.0f);
    EXPECT_LE(offset.y, 5.0f);
    EXPECT_LE(std::abs(offset.z), 2.0f);
}

TEST_F(PieceBehavioursTest, APouredPieceComesOutOfThePoolAsFreshAsOnItsFirstRide)
{
    auto line = Line(0, General::PieceType::MetalPiece);
    Step(8.0);
    auto& magnet = Loaded(3, *line.pile);
    std::set<engine::GameObject*> poured;
    for (auto* p : magnet.pieces) poured.insert(&p->gameObject());
    Pour(magnet, *line.grinder);
    Step(3.0);
    auto& pools = PellanUtils::Pooling::BriskPoolManager::PoolInit();
    // The order in which the pool hands out pieces is not assumed: pieces are drawn until each
    // poured one has turned up, with 100 draws as the limit. Those that were never poured are
    // skipped, as erase returns 0 for them.
    for (int taken = 0; taken < 100 && !poured.empty(); ++taken) {
        engine::GameObject* o = pools.GetObject(metalPieces);
        if (!poured.erase(o)) continue;
        auto* piece = o->GetComponent<EnvironmentObjects::PieceBehaviours>();
        EXPECT_TRUE(piece->myBody->isKinematic);
        EXPECT_FALSE(piece->myBody->useGravity);
        EXPECT_FALSE(piece->isDone || piece->isReady);
        EXPECT_EQ(o->transform().localScale(), engine::Vec3(1.5f));
    }
    EXPECT_TRUE(poured.empty());
}

// The figure's weight and turning are locked out, so a sideways shift could only come from
// something pushing it. The load is pulled to the figure's own position, inside its capsule, where
// colliding pieces would shove it away or be stopped at its surface.
TEST_F(PieceBehavioursTest, PiecesOnAMagnetPushNothingNotEvenTheFigureTheyArePulledInto)
{
    Area::PileArea& pile = *Line(0, General::PieceType::MetalPiece).pile;
    pile.maxPileCount = 20;
    Step(6.0);
    pile.maxPileCount = 0;   // no refill: every piece the magnet takes, it takes at once
    // A figure's body as the player's is made, standing just outside the bin's wall, with
    // its magnet pulling the load into the middle of the figure.
    engine::GameObject& figure = scene().CreateObject("Figure");
    const engine::Vec3 start = pile.transform().position() + engine::Vec3(1.95f, 0, 0);
    figure.transform().SetPosition(start);
    auto& body = figure.AddComponent<engine::Rigidbody>();
    body.mass = 70;
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
    auto& capsule = figure.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    Player::MagnetController& magnet = Magnet(12, 1.0f);   // reaching over the whole bin
    magnet.gameObject().SetParent(&figure);
    magnet.transform().SetLocalPosition({0, 0.9f, 0});
    magnet.attractPoint = &figure.transform();
    Step(3.0);
    // Makes sure there is a real load first; with an empty magnet the two checks after it would
    // pass without showing anything.
    EXPECT_GE(magnet.CurrentPieceCount(), 8);
    EXPECT_LT(engine::Math::Distance(figure.transform().position(), start), 0.01f) << "the load shoved its figure";
    for (auto* p : magnet.pieces) EXPECT_LT(engine::Math::Distance(p->transform().position(), start), 0.2f) << "held back on its way";
}

}  // namespace
