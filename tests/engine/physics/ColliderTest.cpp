/*
 * Moves trigger volumes, solids and bodies through small scenes and checks which enter, stay and
 * exit messages come out, who hears them and on which step. Listeners write lines such as "Zone
 * enter Mover", receiver first, to one list shared by the fixture, and the tests count or compare
 * these after stepping frames. The list is cleared wherever a later count must not take in earlier
 * messages. Two tests run each of their cases in an application of its own.
 */
#include "engine/physics/Collider.h"

#include "engine/loop/SceneCatalog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using physics_test::Box;
using physics_test::ContactLog;
using physics_test::Count;

namespace {

class Triggers : public testing_support::SceneFixture {
protected:
    std::vector<std::string> lines;
    // Listeners share one list instead of keeping their own, so a test can also compare the order
    // of messages between objects.
    ContactLog& Listen(GameObject& o)
    {
        auto& log = o.AddComponent<ContactLog>();
        log.lines = &lines;
        return log;
    }
};

TEST_F(Triggers, VolumeMovedByItsTransformEntersStaysAndLeavesOnTime)
{
    BoxCollider& zone = Box(scene(), "Zone", {0, 0, 0}, Vec3(2), true);
    BoxCollider& mover = Box(scene(), "Mover", {-2, 0, 0}, Vec3(0.5f), true);
    Listen(zone.gameObject());
    Listen(mover.gameObject());
    // 0.05 per fixed step along x, straight through the zone: it overlaps while |x| < 1.25.
    float exitX = 0;
    int stays = 0;
    // Ninety steps take the mover from x = -2 to 2.5, so the loop ends even if no exit comes.
    for (int step = 0; step < 90 && exitX == 0; ++step) {
        mover.transform().Translate({0.05f, 0, 0});
        StepFrames(1);
        stays += Count(lines, "Zone stay Mover");
        if (Count(lines, "Zone exit Mover")) exitX = mover.transform().position().x;
        // The lines of the exit step are kept, because the mover's own exit message is counted
        // after the loop.
        if (!exitX) lines.clear();
    }
    EXPECT_EQ(Count(lines, "Mover exit Zone"), 1);
    // The exit comes on the first step past the far side, not a few steps late.
    EXPECT_GT(exitX, 1.25f);
    EXPECT_LE(exitX, 1.25f + 0.05f + 1e-4f);
    // The overlap is 2.5 units long, about 50 steps of 0.05, so more than 40 stays means that
    // hardly a step went without one.
    EXPECT_GT(stays, 40);
}

TEST_F(Triggers, RoundVolumesDeepInAZoneOrPassingOverABodysPartsAreToldApart)
{
    BoxCollider& zone = Box(scene(), "Zone", {0, 1, 0}, {6, 2, 6}, true);
    Listen(zone.gameObject());
    GameObject& figure = scene().CreateObject("Figure");
    auto& capsule = figure.AddComponent<CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    // A cart of two crates on one body, 0.2 apart, and a magnet ball skimming their tops.
    GameObject& cart = scene().CreateObject("Cart");
    cart.transform().SetPosition({10, 0.5f, 0});
    cart.AddComponent<Rigidbody>().isKinematic = true;
    Box(scene(), "Back", {9.4f, 0.5f, 0}, Vec3(1), false, &cart);
    Box(scene(), "Front", {10.6f, 0.5f, 0}, Vec3(1), false, &cart);
    GameObject& magnet = scene().CreateObject("Magnet");
    // The ball's bottom is at 1.25 - 0.3 = 0.95, just under the crates' tops at 1. At the height
    // of the tops it reaches about 0.17 sideways, more than half the gap of 0.2, so at x = 10 it
    // touches both crates.
    magnet.transform().SetPosition({8, 1.25f, 0});
    auto& ball = magnet.AddComponent<SphereCollider>();
    ball.isTrigger = true;
    ball.radius = 0.3f;
    Listen(magnet);

    std::vector<std::string> order;
    for (int step = 0; step < 40; ++step) {
        magnet.transform().Translate({0.1f, 0, 0});
        StepFrames(1);
        // Stays are left out because they repeat while the overlap lasts; enters and exits alone
        // give the order.
        for (const std::string& line : lines)
            if (line.find("stay") == std::string::npos && line.rfind("Magnet", 0) == 0) order.push_back(line);
        // The first step gives the enter and later ones a stay. The capsule is far from the zone's
        // side walls, so overlap has to be seen from the volumes and not from crossing sides.
        EXPECT_EQ(Count(lines, "Zone stay Figure") + Count(lines, "Zone enter Figure"), 1) << "step " << step;
        lines.clear();
    }
    // Over the gap the ball reaches both crates; each part is met and left in turn.
    EXPECT_EQ(order, (std::vector<std::string>{"Magnet enter Back", "Magnet enter Front", "Magnet exit Back", "Magnet exit Front"}));
    figure.transform().SetPosition({0, 0, 3.36f});   // its side just past the zone's
    StepFrames(1);
    // The capsule's side is at 3.36 - 0.35 = 3.01 and the zone's at 3, so a gap of 0.01 is enough
    // for the exit.
    EXPECT_EQ(Count(lines, "Zone exit Figure"), 1);
}

TEST_F(Triggers, SwitchingAVolumeOffGivesExitAndOnAgainGivesEnterAgain)
{
    struct Case {
        const char* what;
        bool wholeObject;
        bool sameFrame;
    };
    for (Case c : {Case{"collider", false, false}, Case{"object", true, false}, Case{"collider in one frame", false, true}}) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's application, so no volume from an earlier case is present in this
        // one.
        Application app;
        lines.clear();
        BoxCollider& lift = Box(app.scene(), "Lift", {0, 0, 0}, Vec3(2), true);
        BoxCollider& carrier = Box(app.scene(), "Carrier", {0.2f, 0, 0}, Vec3(0.5f), true);
        Listen(lift.gameObject());
        Listen(carrier.gameObject());
        auto toggle = [&](bool on) {
            if (c.wholeObject) lift.gameObject().SetActive(on);
            else lift.SetEnabled(on);
        };
        app.RunFrames(3);
        ASSERT_EQ(Count(lines, "Carrier enter Lift"), 1);
        lines.clear();
        toggle(false);
        // Off and on again before any step runs: the volume ends up as it was, yet the next frame
        // must give both an exit and a new enter.
        if (c.sameFrame) toggle(true);
        app.RunFrames(1);
        EXPECT_EQ(Count(lines, "Carrier exit Lift"), 1);
        // A switched-off object's components hear nothing; the lift's own listener hears
        // the exit when only its collider went off.
        EXPECT_EQ(Count(lines, "Lift exit Carrier"), c.wholeObject ? 0 : 1);
        if (!c.sameFrame) {
            app.RunFrames(2);
            EXPECT_EQ(Count(lines, "Carrier stay Lift"), 0);
            toggle(true);
            app.RunFrames(1);
        }
        EXPECT_EQ(Count(lines, "Carrier enter Lift"), 1);
        EXPECT_EQ(Count(lines, "Lift enter Carrier"), 1);
    }
}

TEST_F(Triggers, ChildOfAMovedParentCarriesItsVolumeAlong)
{
    BoxCollider& zone = Box(scene(), "Zone", {5, 0, 0}, Vec3(1), true);
    GameObject& worker = scene().CreateObject("Worker");
    Box(scene(), "Carrier", {0, 1, 0}, Vec3(0.5f), true, &worker);
    Listen(zone.gameObject());
    StepFrames(2);
    EXPECT_TRUE(lines.empty());
    // The carrier sits 1 above the worker, so this puts it at (5, 0, 0), the zone's center.
    worker.transform().SetPosition({5, -1, 0});   // only the parent moves
    StepFrames(1);
    EXPECT_EQ(Count(lines, "Zone enter Carrier"), 1);
    worker.transform().SetPosition({0, -1, 0});
    StepFrames(1);
    EXPECT_EQ(Count(lines, "Zone exit Carrier"), 1);
}

TEST_F(Triggers, KinematicBodyMovedByItsTransformEntersAStillTrigger)
{
    BoxCollider& lift = Box(scene(), "Lift", {0, 0, 0}, Vec3(3), true);
    BoxCollider& figure = Box(scene(), "Figure", {-20, 0, 0}, {0.8f, 1.8f, 0.8f});
    figure.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Listen(lift.gameObject());
    StepFrames(2);
    // The jump is made through the transform and not through the body, and one frame has to be
    // enough to find the contact.
    figure.transform().SetPosition({0, 0, 0});
    StepFrames(1);
    EXPECT_EQ(Count(lines, "Lift enter Figure"), 1);
    figure.transform().SetPosition({-20, 0, 0});
    StepFrames(1);
    EXPECT_EQ(Count(lines, "Lift exit Figure"), 1);
}

TEST_F(Triggers, SolidWithoutBodyMovedAfterALongRestStillMeetsTriggers)
{
    // A customer walked by navigation: a plain solid that stops for a while, then walks on.
    BoxCollider& zone = Box(scene(), "Zone", {0, 0, 0}, Vec3(1), true);
    BoxCollider& customer = Box(scene(), "Customer", {-6, 0, 0}, Vec3(0.5f));
    Listen(zone.gameObject());
    StepFrames(1);
    customer.transform().SetPosition({-5, 0, 0});
    // The earlier move and the long rest both matter: the solid must be noticed when it moves
    // again after lying still, not just the first time.
    Step(3);
    customer.transform().SetPosition({0, 0, 0});
    StepFrames(1);
    EXPECT_EQ(Count(lines, "Zone enter Customer"), 1);
}

TEST_F(Triggers, FallingBodyAndItsChildTriggerReachTheBodysObjectToo)
{
    BoxCollider& zone = Box(scene(), "Zone", {0, 0, 0}, {4, 1, 4}, true);
    Box(scene(), "Floor", {0, -1, 0}, {10, 1, 10});
    BoxCollider& crate = Box(scene(), "Crate", {0, 3, 0}, Vec3(0.5f));
    crate.gameObject().AddComponent<Rigidbody>();
    Box(scene(), "Sensor", {0, 3, 0}, Vec3(0.2f), true, &crate.gameObject());
    Listen(zone.gameObject());
    Listen(crate.gameObject());
    // The crate falls from 3 to rest at y = -0.25 on the floor's top at -0.5. The zone spans -0.5
    // to 0.5, so crate and sensor are still inside it at the end.
    Step(2);
    // The solid and the child trigger both entered; the body's object hears both.
    EXPECT_EQ(Count(lines, "Zone enter Crate"), 1);
    EXPECT_EQ(Count(lines, "Zone enter Sensor"), 1);
    EXPECT_EQ(Count(lines, "Crate enter Zone"), 2);
    // Resting on the floor, neither sensor nor body touches the still floor as a trigger.
    for (auto& l : lines) EXPECT_EQ(l.find("Floor"), std::string::npos) << l;
}

TEST_F(Triggers, ListenerSwitchedOffByAnEarlierHookHearsNothing)
{
    struct Switcher : Component {
        Component* victim = nullptr;
        void OnTriggerEnter(Collider&) override { victim->SetEnabled(false); }
    };
    BoxCollider& zone = Box(scene(), "Zone", {0, 0, 0}, Vec3(2), true);
    Box(scene(), "Visitor", {0, 0, 0}, Vec3(1), true);
    // Added before the log, so its hook runs first and switches the log off while the same contact
    // is still being handed out.
    auto& switcher = zone.gameObject().AddComponent<Switcher>();
    switcher.victim = &Listen(zone.gameObject());
    StepFrames(2);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Triggers, VolumeSwitchedOffInsideAHookLeavesCleanly)
{
    // The lift re-arms its volume from within its own enter hook.
    struct Rearm : Component {
        Collider* volume = nullptr;
        int enters = 0;
        void OnTriggerEnter(Collider&) override
        {
            // Only the first enter re-arms. Without this the enters that follow would switch the
            // volume off and on again, and the contacts would never settle into stays.
            if (++enters > 1) return;
            volume->SetEnabled(false);
            volume->SetEnabled(true);
        }
    };
    BoxCollider& lift = Box(scene(), "Lift", {0, 0, 0}, Vec3(2), true);
    Listen(Box(scene(), "A", {0, 0, 0}, Vec3(0.5f), true).gameObject());
    Listen(Box(scene(), "B", {0.5f, 0, 0}, Vec3(0.5f), true).gameObject());
    auto& rearm = lift.gameObject().AddComponent<Rearm>();
    rearm.volume = &lift;
    // A enters and leaves in the first frame, both enter in the second and both stay in the third.
    // B gets no exit, since it had not yet heard an enter when the volume went off.
    StepFrames(3);
    // Once re-armed, nothing more is sent for the old contacts: A leaves, then both are
    // found anew at the next step.
    std::vector<std::string> expected{"A enter Lift", "A exit Lift", "A enter Lift", "B enter Lift", "A stay Lift", "B stay Lift"};
    EXPECT_EQ(lines, expected);
    // One call for A before the re-arm, then one each for A and B; B's old contact was dropped
    // before it reached this hook.
    EXPECT_EQ(rearm.enters, 3);
}

TEST_F(Triggers, ATriggerOnABodysOwnObjectFollowsTheBody)
{
    struct Case {
        const char* how;
        bool kinematic;
    };
    for (Case c : {Case{"falling", false}, Case{"moved kinematically", true}}) {
        SCOPED_TRACE(c.how);
        Application fresh;
        lines.clear();
        Listen(Box(fresh.scene(), "Zone", {0, -3, 0}, {4, 1, 4}, true).gameObject());
        BoxCollider& sensor = Box(fresh.scene(), "Sensor", {0, 0, 0}, Vec3(0.5f), true);
        auto& body = sensor.gameObject().AddComponent<Rigidbody>();
        body.isKinematic = c.kinematic;
        for (int i = 0; i < 60 && lines.empty(); ++i) {
            // The zone's top is at -2.5 and the sensor reaches 0.25 below its center, so they meet
            // once y passes -2.25, well within the 60 steps.
            if (c.kinematic) body.MovePosition({0, -0.1f * float(i), 0});
            fresh.RunFrames(1);
        }
        EXPECT_EQ(Count(lines, "Zone enter Sensor"), 1);
        // Contact alone would only show that the volume moved; this shows that the object's
        // transform came down with the body.
        EXPECT_LT(sensor.transform().position().y, -2.0f);
    }
}

TEST_F(Triggers, ATriggerOnAKinematicBodyMeetsScenerySolidsThatNeverMoved)
{
    Box(scene(), "Wall", {3, 0, 0}, Vec3(1));
    BoxCollider& tool = Box(scene(), "Tool", {0, 0, 0}, Vec3(0.5f), true);
    auto& body = tool.gameObject().AddComponent<Rigidbody>();
    body.isKinematic = true;
    Listen(tool.gameObject());
    BoxCollider& still = Box(scene(), "StillZone", {3, 0, 0}, Vec3(3), true);   // no body: scenery meets no scenery
    Listen(still.gameObject());
    StepFrames(2);
    body.MovePosition({3, 0, 0});
    StepFrames(2);
    // Neither solid nor still zone has a body, so the tool's body is what makes this pair count.
    // The still zone covers the same wall from the start and hears nothing.
    EXPECT_EQ(Count(lines, "Tool enter Wall"), 1);
    EXPECT_EQ(Count(lines, "StillZone enter Wall"), 0);
}

TEST_F(Triggers, ExitsOfASceneThatIsGoneAreDropped)
{
    Listen(Box(scene(), "A", {0, 0, 0}, Vec3(1), true).gameObject());
    Listen(Box(scene(), "B", {0.2f, 0, 0}, Vec3(1), true).gameObject());
    StepFrames(2);
    ASSERT_EQ(Count(lines, "A enter B"), 1);
    SceneCatalog::Register("Empty", [](Scene&) {});
    SceneCatalog::Load("Empty");
    lines.clear();
    StepFrames(3);
    EXPECT_EQ(scene().name, "Empty");
    // The overlap ended because both objects went with their scene, not because they moved apart,
    // so there is no listener left to tell.
    EXPECT_EQ(Count(lines, "A exit B"), 0);
    // Scenes are registered through static calls, not on the fixture's application, so the entry
    // is removed here to keep it from later tests.
    SceneCatalog::Clear();
}

TEST_F(Triggers, APairTheLayerMatrixIgnoresCostsNoContactWorkEvenWhenTheMatrixChangesWhileTheyOverlap)
{
    Box(scene(), "Floor", {0, -1, 0}, {10, 1, 10});
    BoxCollider& zone = Box(scene(), "Zone", {0, 0, 0}, Vec3(3), true);
    zone.gameObject().layer = 7;
    Listen(zone.gameObject());
    BoxCollider& crate = Box(scene(), "Crate", {0, 0, 0}, Vec3(0.5f));
    crate.gameObject().layer = 6;
    crate.gameObject().AddComponent<Rigidbody>();
    Step(3);   // it lies asleep inside the zone
    auto& world = app.system<PhysicsWorld>();
    EXPECT_EQ(Count(lines, "Zone enter Crate"), 1);
    // The crate rests on the floor as well, but only its pair with the zone is counted, as the
    // drop to 0 below shows.
    EXPECT_EQ(world.scannedManifolds(), 1);
    lines.clear();
    // Nothing moves at this point, so the exit has to come from the change of the matrix itself.
    Physics::IgnoreLayerCollision(7, 6);
    StepFrames(1);
    EXPECT_EQ(lines, std::vector<std::string>{"Zone exit Crate"});
    StepFrames(5);
    // The shapes still overlap; a count of 0 shows that the pair is no longer looked at, not just
    // that its messages are held back.
    EXPECT_EQ(world.scannedManifolds(), 0);
    EXPECT_EQ(Count(lines, "Zone stay Crate"), 0);
}

}  // namespace
