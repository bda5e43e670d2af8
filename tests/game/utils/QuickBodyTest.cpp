/*
 * Checks QuickBody's chained calls on rigidbodies in a running scene. A chain begins with GetRigid
 * and changes the body it was given, and the tests read the result back from the body's own
 * fields. Two bodies take turns so that a chain on one can be seen to leave the other as it was.
 */
#include "game/utils/QuickBody.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

using engine::RigidbodyConstraints;
using PellanUtils::RigidBody::QuickBody;

namespace {
class QuickBodyTest : public testing_support::GameFixture {
protected:
    engine::Rigidbody& Body(const char* name) { return scene().CreateObject(name).AddComponent<engine::Rigidbody>(); }
};
}  // namespace

TEST_F(QuickBodyTest, FreezesAddUpOnTheBodyOfTheChainAndLeaveOthersAlone)
{
    engine::Rigidbody& a = Body("A");
    engine::Rigidbody& b = Body("B");
    // The flags of both calls add up: (false, true, false) gives position Y and (true, false,
    // true) gives rotation X and Z, so the second call must not overwrite the first.
    QuickBody::GetRigid(a).FreezePosition(false, true, false).FreezeRotation(true, false, true);
    EXPECT_EQ(a.constraints, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                                 RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(b.constraints, RigidbodyConstraints::None);

    QuickBody::GetRigid(b).FreezeAll().SetKinematic(true);
    EXPECT_EQ(b.constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(b.isKinematic);
    EXPECT_FALSE(a.isKinematic);
    QuickBody::GetRigid(a).FreezeNone();
    EXPECT_EQ(a.constraints, RigidbodyConstraints::None);
}

TEST_F(QuickBodyTest, ResetStopsTheBodyAndLeavesItFreeAndDynamic)
{
    engine::Rigidbody& body = Body("Runner");
    body.useGravity = false;
    QuickBody::GetRigid(body).FreezeRotation(true, true, true).SetKinematic(true).SetKinematic(false).GoForward({0, 0, 1}, 6);
    EXPECT_EQ(body.velocity(), engine::Vec3(0, 0, 6));
    Step(0.1);
    // At 6 units a second, 0.1 s covers about 0.6; asking for half leaves room for how the steps
    // fall.
    EXPECT_GT(body.transform().position().z, 0.3f);
    QuickBody::GetRigid(body).ResetBody();
    EXPECT_EQ(body.velocity(), engine::Vec3(0));
    EXPECT_EQ(body.angularVelocity(), engine::Vec3(0));
    EXPECT_EQ(body.constraints, RigidbodyConstraints::None);
    EXPECT_FALSE(body.isKinematic);
}
