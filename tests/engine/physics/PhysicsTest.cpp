/*
 * Checks layer filtering, repeatability and raycasts through small scenes of boxes. The layer and
 * repeatability tests let simulated time pass and then read transforms and trigger logs, while the
 * raycast test queries the scene directly. Where one test needs several independent worlds, it
 * builds a new Application for each.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using physics_test::Box;
using physics_test::ContactLog;
using physics_test::Count;

namespace {

using Layers = testing_support::SceneFixture;

TEST_F(Layers, IgnoredLayerPairNeitherCollidesNorTriggers)
{
    // The false pass shows that this scene does collide and trigger, which gives the silence of
    // the true pass its meaning.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        Application app;
        // Set as (6, 1) and read back as (1, 6): the order of the pair must not matter.
        Physics::IgnoreLayerCollision(6, 1, ignore);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(1, 6), ignore);
        BoxCollider& floor = Box(app.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        floor.gameObject().layer = 1;
        BoxCollider& piece = Box(app.scene(), "Piece", {0, 2, 0}, Vec3(0.5f));
        piece.gameObject().AddComponent<Rigidbody>();
        piece.gameObject().layer = 6;
        // The zone spans y 0.5 to 1.5 and the piece starts with its underside at 1.75, so entering
        // has to come from the fall.
        BoxCollider& zone = Box(app.scene(), "Zone", {0, 1, 0}, Vec3(1), true);
        zone.gameObject().layer = 1;
        std::vector<std::string> lines;
        zone.gameObject().AddComponent<ContactLog>().lines = &lines;
        app.RunFor(1.5);
        EXPECT_EQ(Count(lines, "Zone enter Piece"), ignore ? 0 : 1);
        if (ignore) EXPECT_LT(piece.transform().position().y, -1.0f);
        else EXPECT_NEAR(piece.transform().position().y, 0.25f, 0.03f);
    }
}

TEST_F(Layers, LayerChangedAtRunTimeTakesEffect)
{
    Physics::IgnoreLayerCollision(6, 0);
    Box(scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider& piece = Box(scene(), "Piece", {0, 0.25f, 0}, Vec3(0.5f));
    piece.gameObject().AddComponent<Rigidbody>();
    Step(1);
    EXPECT_NEAR(piece.transform().position().y, 0.25f, 0.03f);
    // The piece already rests on the floor here, so the contact that carries it has to be dropped,
    // not just new ones refused.
    piece.gameObject().layer = 6;
    Step(1);
    EXPECT_LT(piece.transform().position().y, -1.0f);
}

using World = testing_support::SceneFixture;

TEST_F(World, SameSceneRunTwiceEndsExactlyTheSame)
{
    auto run = [](std::vector<std::string>& lines) {
        Application app;
        Box(app.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Transform*> pile;
        for (int i = 0; i < 12; ++i) {
            // Three columns, four layers: piece 7 starts at x = 0.3, y = 0.5 + 2 * 0.35 = 1.2, and
            // is tilted by 77 % 50 = 27 degrees. The angles come from the index, so both runs
            // start alike.
            BoxCollider& piece = Box(app.scene(), "Piece" + std::to_string(i), {float(i % 3) * 0.3f, 0.5f + float(i / 3) * 0.35f, 0}, Vec3(0.3f));
            piece.transform().SetEulerAngles({float(i * 11 % 50), float(i * 37 % 360), 0});
            piece.gameObject().AddComponent<Rigidbody>();
            pile.push_back(&piece.transform());
        }
        BoxCollider& magnet = Box(app.scene(), "Magnet", {-2, 0.3f, 0}, Vec3(0.6f), true);
        magnet.gameObject().AddComponent<ContactLog>().lines = &lines;
        // 150 moves of 0.03 sweep the trigger from x = -2 to 2.5, right through the pile, so the
        // order of hooks is compared as well as the positions.
        for (int i = 0; i < 150; ++i) {
            magnet.transform().Translate({0.03f, 0, 0});
            app.RunFrames(1);
        }
        std::vector<Vec3> placed;
        for (auto* t : pile) placed.push_back(t->position());
        return placed;
    };
    std::vector<std::string> first, second;
    std::vector<Vec3> a = run(first), b = run(second);
    // Compared without a tolerance: a drift in the last digit is already a failure.
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    // Two empty logs would be equal too and prove nothing.
    EXPECT_FALSE(first.empty());
}

using Raycasts = testing_support::SceneFixture;

TEST_F(Raycasts, RayFindsTheNearestVolumeItIsAllowedToSee)
{
    BoxCollider& floor = Box(scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider& zone = Box(scene(), "Zone", {0, 2, 0}, Vec3(1), true);
    zone.gameObject().layer = 3;
    // A body made of two boxes: the ray must name the child it hits.
    GameObject& car = scene().CreateObject("Car");
    car.transform().SetPosition({4, 0.5f, 0});
    car.AddComponent<BoxCollider>();
    BoxCollider& roof = Box(scene(), "Roof", {4, 2, 0}, Vec3(1), false, &car);
    car.AddComponent<Rigidbody>().isKinematic = true;

    // No frame runs before this, so the ray must see volumes that were only just placed. The
    // direction has length 2, yet the distance is in world units: from y = 5 to the zone's top at
    // 2 + 0.5 is 2.5, not 1.25.
    auto hit = Physics::Raycast({0, 5, 0}, {0, -2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &zone);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

    // The last argument leaves triggers out, so the ray passes the zone and reaches the floor.
    hit = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100, Physics::AllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &floor);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);

    // The mask clears only bit 3, the zone's layer; triggers on other layers could still be hit.
    hit = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100, ~(1 << 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &floor);

    hit = Physics::Raycast({4, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &roof);
    EXPECT_EQ(hit->collider->attachedRigidbody(), car.GetComponent<Rigidbody>());

    // The floor's top is 5 away and the limit is 4. The mask keeps layer 0 only, or the zone would
    // answer at 2.5.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.0f, 1 << 0));   // too short to reach the floor
    // A zero direction has to give no hit.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}));
}

}  // namespace
