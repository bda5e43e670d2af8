/*
 * Drives the player as the scene builds it through tagged zones, stick drags, walls and upgrades,
 * and checks its tools, motion, labels and tutorial steps. Inputs such as a position, a box count
 * or a list of pieces are set by hand and show their effect after the next frames. Values that
 * ease close a fixed share of the remaining gap per frame, a fifth for the magnet's scale and 35 %
 * for yaw and Blend, so the expected numbers depend on the frames stepped.
 */
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/FixedJoint.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/scene/factory/BuildFactoryFloor.h"
#include "game/scene/assets/LayoutAssets.h"
#include "tests/game/player/PlayerFixture.h"

using engine::Vec3;

namespace {

constexpr int kState = engine::Animator::StringToHash("State");
constexpr int kBlend = engine::Animator::StringToHash("Blend");

class PlayerControllerTest : public testing_support::PlayerFixture {
protected:
    // Runs before the base destructor, so the manager, which is reached through static calls, is
    // cleared before PlayerFixture quits the app.
    ~PlayerControllerTest() override { Tutorial::IndicatorManager::Clear(); }

    float magnetScale() { return parts.magnet->transform().localScale().x; }
    float effectScale() { return parts.player->myMagnetEffect->transform().localScale().x; }
    int state() { return parts.player->characterAnimator->GetInteger(kState); }
    float blend() { return parts.player->characterAnimator->GetFloat(kBlend); }
    float yaw() { return player().eulerAngles().y; }
    // Well clear of the zones, which are centred on the origin and reach only to z = -2.
    static constexpr Vec3 kOutside{0, 0, -30};
};

TEST_F(PlayerControllerTest, TheMagnetComesOutAtAPileOnlyWithEmptyCarriersAndStaysOutWhileLoaded)
{
    BuildPlayer(kOutside);
    Zone("PileArea", {0, 0, 0});
    parts.magnet->SetEnabled(false);   // it only holds what the test gives it
    parts.boxCarrier->currentBoxCount = 1;
    StepFrames(1);
    player().SetPosition({0, 0, 0});
    StepFrames(10);
    EXPECT_TRUE(parts.player->isInPileArea);
    EXPECT_EQ(magnetScale(), 0) << "carrying boxes, the magnet stays away";
    EXPECT_EQ(state(), 0);

    parts.boxCarrier->currentBoxCount = 0;
    StepFrames(1);
    EXPECT_NEAR(magnetScale(), 0.6f * 0.2f, 1e-5f) << "a fifth of the way per frame";
    EXPECT_NEAR(effectScale(), 0.2f * 0.2f, 1e-5f);
    // 41 frames in all leave 0.8^41, about 0.0001, of the gap, far inside the tolerance.
    StepFrames(40);
    EXPECT_NEAR(magnetScale(), 0.6f, 1e-3f);
    EXPECT_TRUE(parts.player->isHoldingMagnet);
    EXPECT_EQ(state(), 1);

    Load(*parts.magnet, 2);
    player().SetPosition(kOutside);
    // An empty magnet would have shrunk to about 0.6 × 0.8^20 = 0.007 by now, so staying at 0.6 is
    // down to the load.
    StepFrames(20);
    EXPECT_FALSE(parts.player->isInPileArea);
    EXPECT_NEAR(magnetScale(), 0.6f, 1e-3f) << "a loaded magnet stays out";
    EXPECT_EQ(state(), 1);

    parts.magnet->pieces.clear();   // poured
    StepFrames(1);
    EXPECT_NEAR(magnetScale(), 0.6f * 0.8f, 2e-3f);
    // Shrinking by a fifth per frame from 0.6 passes below 0.005 after 22 frames, so 41 are ample.
    StepFrames(40);
    EXPECT_LT(magnetScale(), 0.005f) << "put away: it can no longer collect";
    EXPECT_FALSE(parts.magnet->CanObtainPiece());
    EXPECT_EQ(state(), 0);
}

TEST_F(PlayerControllerTest, ACarrierComesOutInItsZoneOnlyWhileTheOtherToolsAreEmptyAndStaysOutWhileLoaded)
{
    BuildPlayer(kOutside);
    parts.magnet->SetEnabled(false);
    struct Case {
        const char* tag;
        Player::BoxCarryController* carrier;
        Player::BoxCarryController* other;
        bool Player::PlayerController::*holding;
    };
    for (Case c : {Case{"BoxArea", parts.boxCarrier, parts.barrelCarrier, &Player::PlayerController::isHoldingBox},
                   Case{"BarrelArea", parts.barrelCarrier, parts.boxCarrier, &Player::PlayerController::isHoldingBarrel}}) {
        SCOPED_TRACE(c.tag);
        engine::GameObject& zone = Zone(c.tag, {0, 0, 0});
        StepFrames(1);
        // The two blockers come one at a time, so each refusal has a single cause; the carrier
        // appears a frame after the second is lifted.
        Load(*parts.magnet, 1);
        player().SetPosition({0, 0, 0});
        StepFrames(3);
        EXPECT_FALSE(c.carrier->gameObject().activeSelf()) << "pieces in the magnet";
        parts.magnet->pieces.clear();
        c.other->currentBoxCount = 1;
        StepFrames(3);
        EXPECT_FALSE(c.carrier->gameObject().activeSelf()) << "the other carrier is loaded";
        c.other->currentBoxCount = 0;
        StepFrames(1);
        EXPECT_TRUE(c.carrier->gameObject().activeSelf());
        EXPECT_TRUE(parts.player->*c.holding);
        EXPECT_EQ(state(), 1);

        c.carrier->currentBoxCount = 1;
        player().SetPosition(kOutside);
        StepFrames(3);
        EXPECT_TRUE(c.carrier->gameObject().activeSelf()) << "a loaded carrier stays out";
        c.carrier->currentBoxCount = 0;
        StepFrames(1);
        EXPECT_FALSE(c.carrier->gameObject().activeSelf());
        EXPECT_FALSE(parts.player->*c.holding);
        EXPECT_EQ(state(), 0);
        // The next round puts its zone in the same place, so this one must not be there too.
        zone.SetActive(false);
    }
}

TEST_F(PlayerControllerTest, AToolThatLeavesAZoneAheadOfThePlayerDoesNotTakeThePlayerOutOfIt)
{
    BuildPlayer(kOutside);
    parts.magnet->SetEnabled(false);
    // The volume runs from z = -2 to 2. At z = 2 the figure stands on the far edge and its capsule
    // still overlaps the zone, while at -6 the figure itself is well outside.
    Zone("BoxArea", {0, 0, 0}, {4, 3, 4});
    StepFrames(1);
    player().SetPosition({0, 0, 0});
    StepFrames(3);
    ASSERT_TRUE(parts.boxCarrier->gameObject().activeSelf());
    // The carried stack, held in front, is past the zone's far edge; the figure is not.
    player().SetPosition({0, 0, 2.0f});
    StepFrames(3);
    EXPECT_TRUE(parts.player->isInBoxArea);
    EXPECT_TRUE(parts.boxCarrier->gameObject().activeSelf());
    player().SetPosition({0, 0, -6});
    StepFrames(3);
    EXPECT_FALSE(parts.player->isInBoxArea);
    EXPECT_FALSE(parts.boxCarrier->gameObject().activeSelf());
}

TEST_F(PlayerControllerTest, ItMovesAlongItsFacingAtItsSpeedWhileTheStickTurnsIt)
{
    BuildPlayer();
    StepFrames(1);
    Drag({100, 0});   // full right
    StepFrames(1);
    // Velocity follows the facing held before this frame's turn, so the first frame runs along z
    // although the stick points along x.
    EXPECT_NEAR(body().velocity().z, 4, 1e-3f) << "this frame it still faced ahead";
    EXPECT_NEAR(body().velocity().x, 0, 1e-3f);
    // 0.35 × 90 = 31.5 degrees; Blend likewise covers 0.35 of the way from 0 to full deflection,
    // 1.
    EXPECT_NEAR(yaw(), 90 * 0.35f, 0.5f) << "turned 35 % of the way";
    EXPECT_NEAR(blend(), 0.35f, 1e-4f);

    StepFrames(30);
    EXPECT_NEAR(yaw(), 90, 0.1f);
    EXPECT_NEAR(body().velocity().x, 4, 1e-2f);
    const float x = player().position().x;
    Step(1.0);
    EXPECT_NEAR(player().position().x - x, 4, 0.1f);
    EXPECT_NEAR(player().position().y, 0, 1e-4f) << "it stays on the floor";

    Drag({8, 8});   // a deflection of about 0.11 moves it and aims it at 45 degrees ...
    StepFrames(1);
    // The speed is not scaled by the deflection: 4 × 0.113 would be only 0.45.
    EXPECT_GT(glm::length(body().velocity()), 1);
    Drag({-7, 0});   // ... 0.07 neither moves nor aims it
    StepFrames(1);
    EXPECT_EQ(glm::length(body().velocity()), 0);
    StepFrames(20);
    // Had the small drag to the left been taken as an aim, the yaw would be heading for 270.
    EXPECT_NEAR(yaw(), 45, 0.5f) << "still turning to the last real aim";
    EXPECT_NEAR(blend(), 0.07f, 0.005f) << "Blend eases toward the small deflection all the same";
    Release();
}

TEST_F(PlayerControllerTest, TheHallsWallsKeepThePlayerOnTheFloorWhicheverWayItWalks)
{
    const std::vector<Scenes::LineSpot> lines = {{0, General::PieceType::MetalPiece, {0, 0, 0}}};
    {
        engine::Scene::BuildScope build(scene());
        Scenes::BuildFactoryFloor(scene(), lines);
    }
    const auto [low, high] = Scenes::FactoryFloorSpan(lines);
    BuildPlayer();
    StepFrames(1);
    // The player is not put back between ways, so each later walk starts where the last one ended.
    for (engine::Vec2 way : {engine::Vec2(100, 0), engine::Vec2(0, 100), engine::Vec2(-100, 0), engine::Vec2(0, -100)}) {
        Drag(way);
        Step(12.0);   // far longer than the floor takes to cross at speed 4
        const engine::Vec3 at = player().position();
        EXPECT_TRUE(at.x > low.x && at.x < high.x && at.z > low.z && at.z < high.z) << "walked out to " << at.x << ", " << at.z;
        Release();
        StepFrames(2);
    }
}

TEST_F(PlayerControllerTest, BelowSpeedOneASmallDeflectionTurnsButDoesNotMove)
{
    BuildPlayer();
    player().SetEulerAngles({0, 90, 0});
    StepFrames(1);
    EXPECT_NEAR(yaw(), 90 * 0.65f, 0.5f) << "before the stick is moved it eases back to no rotation";
    parts.player->movementSpeed = 0.5f;
    Drag({0, -15});   // 0.15 down: the scaled offset is only 0.075
    StepFrames(20);
    EXPECT_EQ(glm::length(body().velocity()), 0);
    // Down on the stick is yaw 180, reached without any movement: turning goes by the deflection
    // of 0.15, moving by the one scaled by speed, 0.5 × 0.15.
    EXPECT_NEAR(yaw(), 180, 0.5f);
    Release();
}

TEST_F(PlayerControllerTest, AnUpgradeTakesEffectAtOnceForTheMagnetBothCarriersAndTheSpeed)
{
    BuildPlayer();
    StepFrames(1);
    EXPECT_EQ(parts.magnet->maxCapacity, 3);
    EXPECT_EQ(parts.boxCarrier->maxBoxCount, 2);
    EXPECT_EQ(parts.barrelCarrier->maxBoxCount, 2);
    EXPECT_EQ(parts.player->movementSpeed, 4);
    // Level 1 picks the second entry of each of the fixture's tables: 5 pieces, 4 boxes or
    // barrels, speed 6. The one box level serves both carriers.
    playerData.magnetCapacityLevel = playerData.boxCapacityLevel = playerData.movementSpeedLevel = 1;
    General::GameEvents::PlayerUpgraded();
    // No frame is stepped after the event, so the values must change inside the call.
    EXPECT_EQ(parts.magnet->maxCapacity, 5);
    EXPECT_EQ(parts.boxCarrier->maxBoxCount, 4);
    EXPECT_EQ(parts.barrelCarrier->maxBoxCount, 4);
    EXPECT_EQ(parts.player->movementSpeed, 6);
}

TEST_F(PlayerControllerTest, TheFullLabelsFollowTheToolsAndStepsAreAskedEveryFrameUntilDone)
{
    Tutorial::IndicatorManager* tutorial;
    {
        engine::Scene::BuildScope build(scene());
        tutorial = &scene().CreateObject("Tutorial").AddComponent<Tutorial::IndicatorManager>();
        // Three steps with ids 0 to 2: the player is given 1 and 2, and 0 is left for the test to
        // complete by hand.
        tutorial->indicators.resize(3);
        for (int i = 0; i < 3; ++i) tutorial->indicators[size_t(i)].id = i;
    }
    BuildPlayer({0, 0, 0}, {.magnetFull = 1, .boxes = 2});
    parts.magnet->SetEnabled(false);
    StepFrames(1);
    Load(*parts.magnet, 3);
    parts.boxCarrier->currentBoxCount = 2;
    StepFrames(1);
    EXPECT_TRUE(parts.player->maxText->activeSelf());
    EXPECT_TRUE(parts.player->boxMaxText->activeSelf());
    EXPECT_FALSE(parts.player->indicatorCompleter->isDone) << "its step is not current yet";

    Tutorial::IndicatorManager::StepCompleted(0);
    Step(0.4);
    EXPECT_TRUE(parts.player->indicatorCompleter->isDone) << "asked again each frame, it completes once current";
    Step(0.4);
    EXPECT_TRUE(parts.player->boxIndicatorCompleter->isDone);
    Step(0.3);
    EXPECT_EQ(tutorial->currentStep, 3);

    EXPECT_FALSE(parts.player->magnetLoadText->gameObject().activeSelf()) << "full: MAX says it";
    parts.magnet->pieces.pop_back();
    parts.boxCarrier->currentBoxCount = 1;
    StepFrames(1);
    EXPECT_FALSE(parts.player->maxText->activeSelf());
    EXPECT_TRUE(parts.player->magnetLoadText->gameObject().activeSelf());
    EXPECT_EQ(parts.player->magnetLoadText->text, "2/3") << "the load on the magnet";
    EXPECT_FALSE(parts.player->boxMaxText->activeSelf());
    // The box carrier still holds 1 of 2, so the label can come only from the barrels.
    parts.barrelCarrier->currentBoxCount = 2;
    StepFrames(1);
    EXPECT_TRUE(parts.player->boxMaxText->activeSelf()) << "either carrier full";
}

TEST_F(PlayerControllerTest, AWallStopsThePlayer)
{
    BuildPlayer();
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& wall = scene().CreateObject("Wall");
        // Centred at z = 4 and 1 deep, the wall has its near face at z = 3.5; with 0.4 for the
        // capsule and 0.05 of slack the player must stay below 3.15.
        wall.transform().SetPosition({0, 1, 4});
        wall.AddComponent<engine::BoxCollider>().size = {10, 2, 1};
    }
    StepFrames(1);
    Drag({0, 100});   // straight ahead, into the wall
    Step(3.0);
    EXPECT_LT(player().position().z, 3.5f - 0.4f + 0.05f) << "the capsule rests against the wall's face";
    // Unhindered, 3 s at speed 4 would reach about 12; this lower bound shows it did walk up to
    // the wall rather than stay at 0.
    EXPECT_GT(player().position().z, 2.5f);
    Release();
}

}  // namespace

namespace {

TEST_F(PlayerControllerTest, TheCarriedStackIsWeldedAndWalksWithThePlayer)
{
    BuildPlayer();
    Player::BoxCarryController& carrier = *parts.player->myCarrier;
    carrier.gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) carrier.boxes[size_t(i)]->SetActive(true);
    StepFrames(1);
    ASSERT_EQ(carrier.joints.size(), carrier.boxes.size());
    EXPECT_FALSE(carrier.joints[0]->autoConfigureConnectedAnchor);

    Drag({0, 100});   // straight ahead
    Step(1.5);
    Release();
    Step(1.0);   // let the sway settle
    const engine::Vec3 top = carrier.boxes[2]->transform().position();
    // The stored position is local to the carrier, so turning it into world space gives where the
    // box belongs now, after the walk.
    const engine::Vec3 rest = carrier.transform().TransformPoint(carrier.firstJointPositions[2]);
    EXPECT_GT(player().position().z, 4) << "the player walked";
    // 0.3 leaves room for sway; a box left behind would be some units off, as the figure walked
    // more than 4.
    EXPECT_LT(glm::length(top - rest), 0.3f) << "the top box came along with the figure";
}

}  // namespace
