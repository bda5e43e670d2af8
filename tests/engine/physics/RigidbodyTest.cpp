/*
 * Checks how a body moves, rests, sleeps and wakes, and how its settings and its transform steer
 * it. Most tests follow one pattern: build a small scene, let it settle, change one thing, let
 * time pass, then read the transform or velocity. Tests with several cases build a new Application
 * for each, so no body carries over from one case to the next. Settling first matters in the tests
 * about resting bodies, because the change has to reach a body that is already asleep.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using physics_test::Box;

namespace {

using Bodies = testing_support::SceneFixture;

TEST_F(Bodies, FallingBodyComesToRestOnAStaticBoxAndSleeps)
{
    struct Case {
        const char* what;
        float scale;
        float restY;   // centre height when resting on the floor's top at y = 0
    };
    // Each height is half the standing height: a box of edge 1 rests at 0.5 and at 1.0 when scaled
    // by 2. The capsule's 1.0 also requires it to stay upright, as lying on its side would put its
    // centre lower.
    for (Case c : {Case{"box", 1, 0.5f}, Case{"box scaled", 2, 1.0f}, Case{"sphere", 1, 0.5f}, Case{"capsule", 1, 1.0f}}) {
        SCOPED_TRACE(c.what);
        Application app;
        Box(app.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        GameObject& piece = app.scene().CreateObject("Piece");
        piece.transform().SetPosition({0, 4, 0});
        piece.transform().SetLocalScale(c.scale);
        std::string what = c.what;
        if (what.starts_with("box")) piece.AddComponent<BoxCollider>();
        if (what == "sphere") piece.AddComponent<SphereCollider>();
        if (what == "capsule") piece.AddComponent<CapsuleCollider>();
        auto& body = piece.AddComponent<Rigidbody>();
        // At 9.81 a free fall covers about 1.2 units in half a second, which takes the piece from
        // 4 to about 2.8.
        app.RunFor(0.5);
        EXPECT_LT(piece.transform().position().y, 3.0f);   // it falls, and writes its transform
        app.RunFor(4.5);
        EXPECT_NEAR(piece.transform().position().y, c.restY, 0.03f);
        EXPECT_LT(glm::length(body.velocity()), 0.05f);
        EXPECT_TRUE(body.IsSleeping());
    }
}

TEST_F(Bodies, TiltedPileSettlesAndFallsAsleep)
{
    Box(scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<Rigidbody*> pile;
    // A 3 by 3 by 3 stack, x fastest, then z, then height: piece 14 lands in column 2, row 1,
    // layer 1, at (0.8, 0.9, 0.4), tilted by 98 % 40 = 18 degrees.
    for (int i = 0; i < 27; ++i) {
        BoxCollider& piece = Box(scene(), "Piece", {float(i % 3) * 0.4f, 0.5f + float(i / 9) * 0.4f, float(i / 3 % 3) * 0.4f}, Vec3(0.3f));
        piece.transform().SetEulerAngles({float(i * 7 % 40), float(i * 13 % 360), 0});
        pile.push_back(&piece.gameObject().AddComponent<Rigidbody>());
    }
    Step(20);
    // One restless piece fails the test, so the count shows how many kept moving.
    int awake = 0;
    for (auto* p : pile) awake += !p->IsSleeping();
    EXPECT_EQ(awake, 0);
}

TEST_F(Bodies, ConstraintsFreezeOnlyTheirAxesAndAddUp)
{
    using C = RigidbodyConstraints;
    struct Case {
        C constraints;
        Vec3 moves;   // 1 where the body may still move
        Vec3 turns;   // 1 where it may still turn
    };
    const Case cases[] = {
        {C::None, {1, 1, 1}, {1, 1, 1}},
        {C::FreezePositionY | C::FreezeRotationX | C::FreezeRotationZ, {1, 0, 1}, {0, 1, 0}},
        {C::FreezePosition, {0, 0, 0}, {1, 1, 1}},
        {C::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(unsigned(c.constraints));
        Application app;
        BoxCollider& box = Box(app.scene(), "Piece", {0, 0, 0}, Vec3(1));
        auto& body = box.gameObject().AddComponent<Rigidbody>();
        body.useGravity = false;
        // Freezes set one by one add up to the same set.
        for (unsigned bit = 1; bit < 128; bit <<= 1)
            if (HasAny(c.constraints, C(bit))) body.constraints |= C(bit);
        // The body starts with no freezes, so adding the single bits must end at exactly the
        // case's set, with nothing extra.
        EXPECT_EQ(body.constraints, c.constraints);
        app.RunFrames(1);
        body.SetVelocity({1, 1, 1});
        body.SetAngularVelocity({1, 1, 1});
        app.RunFor(1.0);
        Vec3 moved = box.transform().position();
        Vec3 spin = body.angularVelocity();
        // At speed 1 for one second a free axis travels 1 and a frozen one 0, so the flags serve
        // as the expected positions. Turning is checked as the remaining speed instead, which
        // avoids reading angles back from a rotation.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(moved[axis], c.moves[axis], 0.02f) << "axis " << axis;
            EXPECT_NEAR(spin[axis], c.turns[axis], 0.1f) << "axis " << axis;
        }
    }
}

TEST_F(Bodies, ForceModesChangeVelocityByTheirOwnRule)
{
    struct Case {
        ForceMode mode;
        float dv;   // speed after one 0.02 s step from a push of 10 on a 2 kg body
    };
    // Force divides by mass and scales by the step: 10 / 2 * 0.02 = 0.1. Acceleration skips the
    // mass: 0.2. Impulse skips the step: 5. VelocityChange skips both: 10.
    for (Case c : {Case{ForceMode::Force, 10 / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f},
                   Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
        SCOPED_TRACE(int(c.mode));
        Application app;
        BoxCollider& box = Box(app.scene(), "Piece", {0, 0, 0}, Vec3(1));
        auto& body = box.gameObject().AddComponent<Rigidbody>();
        body.useGravity = false;
        body.mass = 2;
        body.AddForce({10, 0, 0}, c.mode);
        app.RunFrames(1);
        EXPECT_NEAR(body.velocity().x, c.dv, 1e-3f);
        // The one-off modes must not be applied a second time either, so all four speeds stay as
        // they were.
        app.RunFrames(1);   // a continuous force lasts one step only
        EXPECT_NEAR(body.velocity().x, c.dv, 1e-3f);
    }
}

TEST_F(Bodies, MovedTransformTeleportsAndKinematicMovesArriveAndPush)
{
    Box(scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider& crate = Box(scene(), "Crate", {0, 0.5f, 0}, Vec3(1));
    auto& body = crate.gameObject().AddComponent<Rigidbody>();
    Step(0.5);
    // The body's own position has to follow a transform written from outside; otherwise the next
    // step would put the crate back at x = 0.
    crate.transform().SetPosition({5, 0.5f, 0});   // game code places it
    StepFrames(1);
    EXPECT_NEAR(body.position().x, 5, 1e-3f);

    BoxCollider& pusher = Box(scene(), "Pusher", {3, 0.5f, 0}, Vec3(1));
    auto& arm = pusher.gameObject().AddComponent<Rigidbody>();
    arm.isKinematic = true;
    // The pusher's front face starts at 3.5 and the crate's near face is at 4.5. The 50 moves end
    // at 3 + 50 * 0.04 = 5, with the front face at 5.5, so the crate cannot stay where it was.
    for (int i = 1; i <= 50; ++i) {
        arm.MovePosition({3 + i * 0.04f, 0.5f, 0});
        StepFrames(1);
    }
    // The speed comes from the distance moved per step, 0.04 / 0.02 = 2, although nothing set a
    // velocity.
    EXPECT_NEAR(arm.velocity().x, 0.04f / 0.02f, 1e-3f);   // it travels, so it carries what it touches
    EXPECT_NEAR(pusher.transform().position().x, 5, 1e-4f);   // the kinematic body's transform follows its moves
    EXPECT_GT(crate.transform().position().x, 5.5f);          // and the crate in its way was pushed
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
}

TEST_F(Bodies, KinematicBodyIgnoresForcesAndFallsWhenLetGo)
{
    BoxCollider& piece = Box(scene(), "Piece", {0, 2, 0}, Vec3(0.3f));
    auto& body = piece.gameObject().AddComponent<Rigidbody>();
    body.isKinematic = true;
    // The push must be dropped, not kept: if it were stored, it would shoot the piece upwards once
    // the body stops being kinematic.
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step(0.5);
    EXPECT_FLOAT_EQ(piece.transform().position().y, 2);
    body.isKinematic = false;
    // Half a second of free fall takes the piece from 2 to about 0.8.
    Step(0.5);
    EXPECT_LT(piece.transform().position().y, 1.0f);
}

TEST_F(Bodies, KinematicBodyThatMeetsNothingStillGoesWhereItIsToldAndMeetsThingsAgainWhenItDetects)
{
    // Such a body is kept out of the simulation: its moves must still land, its reads
    // follow them, and once it detects collisions again it is met where it then stands.
    std::vector<std::string> lines;
    Box(scene(), "Zone", {3, 0, 0}, Vec3(1), true).gameObject().AddComponent<physics_test::ContactLog>().lines = &lines;
    // Stands halfway along the mover's path, without gravity, so any shift can only come from
    // being touched.
    BoxCollider& crate = Box(scene(), "Crate", {1.5f, 0, 0}, Vec3(0.5f));
    auto& resting = crate.gameObject().AddComponent<Rigidbody>();
    resting.useGravity = false;
    BoxCollider& mover = Box(scene(), "Mover", {0, 0, 0}, Vec3(0.5f));
    auto& body = mover.gameObject().AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.detectCollisions = false;
    StepFrames(2);
    for (int i = 1; i <= 30; ++i) {
        body.MovePosition({0.1f * float(i), 0, 0});   // through the crate, into the zone
        StepFrames(1);
    }
    // 30 moves of 0.1 end at the centre of the zone, which has still heard nothing.
    EXPECT_NEAR(mover.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(body.position().x, 3, 1e-4f);
    EXPECT_NEAR(crate.transform().position().x, 1.5f, 1e-4f);
    EXPECT_EQ(physics_test::Count(lines, "Zone enter Mover"), 0);

    // The body does not move here: switching detection on must by itself report the overlap it
    // stands in.
    body.detectCollisions = true;
    StepFrames(2);
    EXPECT_EQ(physics_test::Count(lines, "Zone enter Mover"), 1);
    // Switching detection off inside the zone counts as leaving, so the exit hook has to come
    // without any movement.
    body.detectCollisions = false;
    StepFrames(2);
    EXPECT_EQ(physics_test::Count(lines, "Zone exit Mover"), 1);
    // The jump is made while detection is off, so the mover arrives inside the crate without
    // having swept into it.
    mover.transform().SetPosition({1.5f, 0, 0});   // placed on the crate, then detecting again: it pushes
    StepFrames(1);
    body.detectCollisions = true;
    StepFrames(1);
    body.MovePosition({1.6f, 0, 0});
    StepFrames(3);
    // The distance is taken without its sign, because the crate may be pushed out to either side.
    EXPECT_GT(std::abs(crate.transform().position().x - 1.5f), 0.01f);
}

TEST_F(Bodies, HeldStillAtRestAHeapStillFallsWhenAPieceUnderItIsTaken)
{
    // A tower of three: the lowest goes in each way game code takes a piece away, and
    // the two it held must come down onto the floor, not hang where they lay.
    enum class Take { SwitchedOff, MovedAway, LiftedThroughEverything };
    for (Take take : {Take::SwitchedOff, Take::MovedAway, Take::LiftedThroughEverything}) {
        SCOPED_TRACE(int(take));
        Application app;
        Box(app.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Rigidbody*> tower;
        // The centres lie at 0.15, 0.45 and 0.75 with edges of 0.3, so the pieces start face to
        // face and barely have to settle.
        for (int i = 0; i < 3; ++i) {
            auto& body = Box(app.scene(), "Piece", {0, 0.15f + 0.3f * float(i), 0}, Vec3(0.3f)).gameObject().AddComponent<Rigidbody>();
            body.freezeAtRestAfter = 0.5f;
            tower.push_back(&body);
        }
        // Three times the rest delay of 0.5, so all three are at rest before the lowest is taken.
        app.RunFor(1.5);
        for (Rigidbody* b : tower) EXPECT_TRUE(b->IsSleeping());
        EXPECT_NEAR(tower[2]->transform().position().y, 0.75f, 0.02f);

        Rigidbody& bottom = *tower[0];
        if (take == Take::SwitchedOff) bottom.gameObject().SetActive(false);
        // Still on the floor, only 5 units aside: the body stays active and solid, but no longer
        // carries the tower.
        if (take == Take::MovedAway) bottom.transform().SetPosition({5, 0.15f, 0});
        // The body stays in place and active but stops colliding, so the pieces above lose their
        // support without anything leaving the spot.
        if (take == Take::LiftedThroughEverything) {
            bottom.isKinematic = true;
            bottom.detectCollisions = false;
            bottom.useGravity = false;
            bottom.transform().SetPosition({0, 0.2f, 0});   // still inside the tower: it must push nothing
        }
        app.RunFor(2);
        // Both survivors come down by one edge: 0.45 to 0.15, and 0.75 to 0.45.
        EXPECT_NEAR(tower[1]->transform().position().y, 0.15f, 0.03f);
        EXPECT_NEAR(tower[2]->transform().position().y, 0.45f, 0.03f);
        // A sideways shift would show that the lowest piece had shoved the others on its way out.
        EXPECT_NEAR(tower[2]->transform().position().x, 0, 0.05f);
        EXPECT_TRUE(tower[2]->IsSleeping());   // and it settles to be held again
    }
}

TEST_F(Bodies, BodyHeldStillAtRestMovesWhenPushedOrGivenAVelocity)
{
    enum class Stir { PushedFromBeside, GivenAVelocity, LandedOn, GravityTurned };
    // Each way starts from a body that is already asleep, which the assertion below makes sure of;
    // an awake body would move in any case.
    for (Stir stir : {Stir::PushedFromBeside, Stir::GivenAVelocity, Stir::LandedOn, Stir::GravityTurned}) {
        SCOPED_TRACE(int(stir));
        Application app;
        Box(app.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        auto& held = Box(app.scene(), "Held", {0, 0.15f, 0}, Vec3(0.3f)).gameObject().AddComponent<Rigidbody>();
        held.freezeAtRestAfter = 0.5f;
        app.RunFor(1);
        ASSERT_TRUE(held.IsSleeping());
        if (stir == Stir::PushedFromBeside) {
            // The facing sides are 0.7 apart, so at speed 4 the pusher arrives in about a fifth of
            // a second, well within the second that follows.
            auto& pusher = Box(app.scene(), "Pusher", {-1, 0.15f, 0}, Vec3(0.3f)).gameObject().AddComponent<Rigidbody>();
            app.RunFrames(1);
            pusher.SetVelocity({4, 0, 0});
        }
        if (stir == Stir::GivenAVelocity) held.SetVelocity({2, 0, 0});
        // Starts with its underside at 0.85 and drops 0.55 onto the held body's top at 0.3.
        if (stir == Stir::LandedOn) Box(app.scene(), "Lander", {0, 1, 0}, Vec3(0.3f)).gameObject().AddComponent<Rigidbody>();
        // Gravity now points along x, so nothing presses the body to the floor. No other body
        // touches it, so the change of gravity alone has to set it moving.
        if (stir == Stir::GravityTurned) Physics::SetGravity({9.81f, 0, 0});
        app.RunFor(1);
        // The tight tolerance asks that the landing leaves the held body where it is, while the
        // other three ways must move it clearly.
        if (stir == Stir::LandedOn)
            EXPECT_NEAR(held.transform().position().x, 0, 1e-4f);   // a body landing on top only rests on it
        else
            EXPECT_GT(held.transform().position().x, 0.1f);
    }
}

}  // namespace
