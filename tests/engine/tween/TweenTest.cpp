/*
 * Starts tweens on scene objects, steps the application's clock and compares the transforms with
 * values worked out by hand. Each tween moves one object's property over game time, and the tests
 * sample it midway, at its end and after being killed. Linear easing is set wherever an exact
 * midway value is checked, because progress then equals the elapsed share of the duration.
 */
#include <cmath>

#include "engine/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

namespace {

class Tweening : public testing_support::SceneFixture {
protected:
    engine::Transform& Object(engine::Vec3 at = {0, 0, 0})
    {
        auto& o = scene().CreateObject("o");
        o.transform().SetPosition(at);
        return o.transform();
    }
};

TEST_F(Tweening, EndsExactlyOnTargetAndCallsBackOnce)
{
    auto& t = Object({1, 2, 3});
    int done = 0;
    // Three tweens of different lengths share one object. After 0.25 s all are still under way;
    // after 0.75 s all have ended.
    engine::Tweens::Move(t, {4, 5, 6}, 0.5f).OnComplete([&] { ++done; });
    engine::Tweens::Scale(t, 2.0f, 0.3f);
    engine::Tweens::Rotate(t, {0, 90, 0}, 0.4f);
    Step(0.25);
    EXPECT_GT(t.position().x, 1.0f);
    EXPECT_LT(t.position().x, 4.0f);
    Step(0.5);
    // Compared without tolerance: the last step has to land on the target itself, with no rounding
    // left over from interpolation.
    EXPECT_EQ(t.position(), engine::Vec3(4, 5, 6));
    EXPECT_EQ(t.localScale(), engine::Vec3(2));
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(app.tweens().activeCount(), 0u);
}

TEST_F(Tweening, JumpArcRisesByItsPowerAboveTheLine)
{
    auto& t = Object();
    float highest = 0;
    engine::Tweens::Jump(t, {2, 0, 0}, 3.0f, 1, 1.0f).SetEase(engine::Ease::Linear);
    // Covers 1.1 s in steps of 0.01 s, fine enough to sample the top of the arc at 0.5 s and long
    // enough to see the landing.
    for (int i = 0; i < 110; ++i) {
        StepFrames(1, 0.01f);
        highest = std::max(highest, t.position().y);
    }
    EXPECT_NEAR(highest, 3.0f, 0.01f);
    EXPECT_EQ(t.position(), engine::Vec3(2, 0, 0));
}

TEST_F(Tweening, TwoJumpsTouchDownHalfway)
{
    auto& t = Object();
    engine::Tweens::Jump(t, {0, 0, 4}, 1.0f, 2, 1.0f).SetEase(engine::Ease::Linear);
    // Two jumps in one second take 0.5 s each, so here the first has just landed, with z halfway
    // to 4.
    Step(0.5);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(t.position().z, 2.0f, 1e-3f);
}

TEST_F(Tweening, DelayHoldsAndStartValueIsTakenWhenItEnds)
{
    auto& t = Object();
    engine::Tweens::MoveX(t, 10, 0.2f).SetDelay(0.5f).SetEase(engine::Ease::Linear);
    Step(0.3);
    t.SetPosition({5, 0, 0});   // moved by someone else while the tween waits
    Step(0.2);
    EXPECT_FLOAT_EQ(t.position().x, 5.0f);
    Step(0.1);
    // Half of the 0.2 s has passed, giving 5 + (10 - 5) * 0.5 = 7.5. A start value taken at
    // creation would have given 5.
    EXPECT_NEAR(t.position().x, 7.5f, 1e-3f);
    Step(0.2);
    EXPECT_FLOAT_EQ(t.position().x, 10.0f);
}

TEST_F(Tweening, EasesMapZeroToZeroAndOneToOne)
{
    using engine::Ease;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                   Ease::InOutSine, Ease::OutBack, Ease::OutBounce}) {
        EXPECT_NEAR(engine::Evaluate(e, 0), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::Evaluate(e, 1), 1.0f, 1e-5f);
    }
    // The ends alone would not tell the curves apart, so two midpoints are checked: 1 - 0.5 * 0.5
    // = 0.75 and 0.5 cubed = 0.125.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InCubic, 0.5f), 0.125f);
}

TEST_F(Tweening, FrozenByTimeScaleZeroAndIndependentPerObject)
{
    auto& a = Object();
    auto& b = Object();
    engine::Tweens::MoveY(a, 1, 0.2f);
    engine::Tweens::MoveY(b, 1, 0.4f);
    engine::Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(a.position().y, 0.0f);
    engine::Time::SetTimeScale(1);
    Step(0.2);
    EXPECT_FLOAT_EQ(a.position().y, 1.0f);
    EXPECT_LT(b.position().y, 1.0f);
    // The result is the number of tweens killed. Without the completion flag the object stays
    // partway.
    EXPECT_EQ(engine::Tweens::Kill(b), 1);
    Step(0.3);
    EXPECT_LT(b.position().y, 1.0f) << "a killed tween leaves the object where it was";
}

TEST_F(Tweening, KillWithCompletionLetsACallbackStartTheNextTweenOnTheSameObject)
{
    auto& t = Object();
    int chained = 0;
    engine::Tweens::MoveX(t, 1, 0.5f).OnComplete([&] {
        engine::Tweens::MoveY(t, 2, 0.1f).OnComplete([&] { ++chained; });
        engine::Tweens::Kill(t);   // kills inside the callback are safe too, and spare nothing in flight
    });
    engine::Tweens::MoveX(Object(), 1, 0.5f);   // walked after the callback added to the list
    // Completing puts x on its target and runs the callback within this call. The result counts
    // the one tween that was there, not the one the callback made and killed.
    EXPECT_EQ(engine::Tweens::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    // Long enough for the 0.1 s chained tween to have finished had it survived, but short of the
    // 0.5 s the other object's tween needs, which is why one stays active.
    Step(0.3);
    EXPECT_EQ(chained, 0) << "the kill inside the callback stopped the tween it had just made";
    EXPECT_EQ(app.tweens().activeCount(), 1u);
}

TEST_F(Tweening, AHandleStaysSafeToAskAndKillAfterItsTweenEnded)
{
    auto& t = Object();
    auto&& ended = engine::Tweens::MoveX(t, 1, 0.1f);
    EXPECT_TRUE(ended.isActive());
    Step(0.3);
    auto&& next = engine::Tweens::MoveX(t, 5, 1.0f).SetEase(engine::Ease::Linear);
    EXPECT_FALSE(ended.isActive());
    ended.Kill(true);   // the ended tween is gone: nothing happens, the next one is untouched
    // A delay set through the old handle must not reach the newer tween on the same object: that
    // one still gets from 1 to 3 in half of its one second.
    ended.SetDelay(3);
    EXPECT_TRUE(next.isActive());
    Step(0.5);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-3f);
    next.Kill();
    EXPECT_FALSE(next.isActive());
}

}  // namespace
