/*
 * Hangs one body from the world and welds another to a kinematic carrier, then checks that the
 * first stays up, the second keeps its offset while the carrier travels, and it drops once its
 * joint is disabled. The phases share one scene, so order matters: the anchor is worked out before
 * the carrier moves, and the release comes last.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using physics_test::Box;

namespace {

using Joints = testing_support::SceneFixture;

TEST_F(Joints, JointHoldsABodyToTheWorldAndToAMovingCarrier)
{
    BoxCollider& hanging = Box(scene(), "Hanging", {0, 3, 0}, Vec3(0.5f));
    hanging.gameObject().AddComponent<Rigidbody>();
    hanging.gameObject().AddComponent<FixedJoint>();

    BoxCollider& carrier = Box(scene(), "Carrier", {5, 1, 0}, Vec3(0.5f));
    auto& carrierBody = carrier.gameObject().AddComponent<Rigidbody>();
    carrierBody.isKinematic = true;
    // Boxes of edge 0.5 stand 0.6 apart, so a gap of 0.1 keeps contact from doing the joint's
    // work.
    BoxCollider& slot = Box(scene(), "Slot", {5.6f, 1, 0}, Vec3(0.5f));
    slot.gameObject().AddComponent<Rigidbody>();
    auto& weld = slot.gameObject().AddComponent<FixedJoint>();
    weld.connectedBody = &carrierBody;

    Step(1);
    EXPECT_NEAR(hanging.transform().position().y, 3, 0.02f);
    EXPECT_NEAR(weld.connectedAnchor.x, 0.6f, 1e-4f);   // worked out from where they stood
    // 50 moves of 0.04 take the carrier 2 units along z.
    for (int i = 0; i < 50; ++i) {
        carrier.transform().Translate({0, 0, 0.04f});
        StepFrames(1);
    }
    Step(0.5);
    Vec3 offset = slot.transform().position() - carrier.transform().position();
    EXPECT_NEAR(offset.x, 0.6f, 0.05f);
    EXPECT_NEAR(offset.y, 0, 0.05f);
    EXPECT_NEAR(offset.z, 0, 0.05f);

    weld.SetEnabled(false);   // let go: the slot falls
    Step(1);
    EXPECT_LT(slot.transform().position().y, 0);
}

}  // namespace
