/*
 * Covers placement in the object tree, conversions between rotations and angles, and change
 * marking, with a test of the seeded random numbers at the end. The transform tests place objects
 * by hand and compare world values within a small tolerance.
 */
#include "engine/math/Random.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

class Transforms : public testing_support::SceneFixture {};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, ChildFollowsParentAndReparentingKeepsWorldPlacementWhenAsked)
{
    auto& parent = scene().CreateObject("parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(2);
    auto& child = scene().CreateObject("child", &parent.gameObject()).transform();
    child.SetLocalPosition({0, 0, 1});
    // Local {0, 0, 1} scales to 2, turns onto x and adds to the parent's 10.
    ExpectNear(child.position(), {12, 0, 0});   // forward of a 90° turn is +x, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});

    // With true the world placement is kept, so the child takes over the parent's scale of 2
    // itself.
    child.gameObject().SetParent(nullptr, true);
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});

    // With false the local values are kept instead. The child's {12, 0, 0} is now read in the
    // parent's space and lands at about {10, 0, -24}.
    child.gameObject().SetParent(&parent.gameObject(), false);
    ExpectNear(child.localPosition(), {12, 0, 0});
    ExpectNear(child.position(), parent.TransformPoint({12, 0, 0}));
}

TEST_F(Transforms, EulerAnglesRoundTripInZeroTo360)
{
    for (Vec3 e : {Vec3{0, 270, 0}, Vec3{30, 45, 60}, Vec3{350, 10, 200}, Vec3{0, 0, 0}}) {
        auto q = engine::Math::Euler(e);
        auto back = engine::Math::ToEuler(q);
        // Compares turns and not angles, because different angle triples can describe the same
        // rotation.
        EXPECT_LT(engine::Math::Angle(engine::Math::Euler(back), q), 1e-2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    auto& t = scene().CreateObject("t").transform();
    t.SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(t.eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget)
{
    auto& t = scene().CreateObject("t").transform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Transforms, MovingAParentMarksTheWholeSubtreeChanged)
{
    auto& root = scene().CreateObject("root").transform();
    auto& leaf = scene().CreateObject("leaf", &scene().CreateObject("mid", &root.gameObject())).transform();
    // Reads the position and clears the flag, so only the root's move can set it again. The leaf
    // is a grandchild, which shows that the mark goes further than one level.
    leaf.position();
    leaf.hasChanged = false;
    root.SetPosition({0, 3, 0});
    EXPECT_TRUE(leaf.hasChanged);
    EXPECT_FLOAT_EQ(leaf.position().y, 3.0f);
}

TEST(Random, InclusiveRangesHitBothEndsAndReplayForASeed)
{
    engine::Random::Seed(7);
    bool low = false, high = false;
    std::vector<int> first;
    // With five possible values, 200 draws make missing either end vanishingly unlikely, and the
    // fixed seed makes the run repeatable.
    for (int i = 0; i < 200; ++i) {
        int v = engine::Random::RangeInclusive(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        low |= v == -2;
        high |= v == 2;
        first.push_back(v);
    }
    EXPECT_TRUE(low && high);
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(engine::Random::RangeInclusive(-2, 2), first[size_t(i)]);
}

}  // namespace
