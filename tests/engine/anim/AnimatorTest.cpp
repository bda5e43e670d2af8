#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

const int State = Animator::StringToHash("State");
const int Blend = Animator::StringToHash("Blend");
const int Process = Animator::StringToHash("Process");
const int LetsGo = Animator::StringToHash("LetsGo");

class AnimatorTest : public testing_support::SceneFixture {
protected:
    GameObject& figure = scene().CreateObject("Figure");
    GameObject& arm = scene().CreateObject("Arm", &figure);
    Animator& animator = figure.AddComponent<Animator>();
};

TEST(AnimatorHash, IsFnv1aOfTheNameAndTellsNamesApart)
{
    static_assert(Animator::StringToHash("State") == Animator::StringToHash(std::string_view("State")));
    EXPECT_EQ(Animator::StringToHash(""), int(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), int(0xe40c292cu));
    EXPECT_NE(State, Blend);
    EXPECT_NE(Animator::StringToHash("state"), State);
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes)
{
    LogCapture log;
    animator.SetFloat(Blend, 0.75f);
    animator.SetInteger(State, 4);
    animator.SetBool(Process, true);

    EXPECT_EQ(animator.GetFloat(Blend), 0.75f);
    EXPECT_EQ(animator.GetInteger(State), 4);
    EXPECT_TRUE(animator.GetBool(Process));
    EXPECT_EQ(animator.parameterType(State), AnimatorParameterType::Integer);

    // Reading through the wrong type, or an unknown id, gives 0 or false.
    EXPECT_EQ(animator.GetFloat(State), 0.0f);
    EXPECT_EQ(animator.GetInteger(Blend), 0);
    EXPECT_FALSE(animator.GetBool(State));
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Missing")), 0);

    // A write through the wrong type is refused and reported once.
    animator.SetFloat(State, 2.5f);
    animator.SetFloat(State, 3.5f);
    EXPECT_EQ(animator.GetInteger(State), 4);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Figure"));
}

TEST_F(AnimatorTest, TriggerFiresItsClipOnceThenIsConsumed)
{
    // An arm pulse: up by 1 for 0.2 s after each firing.
    animator.AddClip(Process, arm.transform(), [](const ClipInput& in) {
        return ClipPose{{0, in.sinceChange < 0.2f ? 1.0f : 0.0f, 0}};
    });
    StepFrames(3);
    EXPECT_EQ(arm.transform().localPosition().y, 0.0f);

    animator.SetTrigger(Process);
    EXPECT_TRUE(animator.GetBool(Process));
    StepFrames(1);
    EXPECT_EQ(arm.transform().localPosition().y, 1.0f);
    EXPECT_FALSE(animator.GetBool(Process));
    Step(1);
    EXPECT_EQ(arm.transform().localPosition().y, 0.0f);

    animator.SetTrigger(Process);
    StepFrames(1);
    EXPECT_EQ(arm.transform().localPosition().y, 1.0f);

    // A trigger with no clip waits until something resets it.
    animator.SetTrigger(LetsGo);
    Step(1);
    EXPECT_TRUE(animator.GetBool(LetsGo));
    animator.ResetTrigger(LetsGo);
    EXPECT_FALSE(animator.GetBool(LetsGo));
}

TEST_F(AnimatorTest, ClipsMoveTheChildFromItsRestPoseAndStopWhenOff)
{
    arm.transform().SetLocalPosition({0, 1, 0});
    // A lift by the float, a tilt by the integer, and a hatch that opens over 0.5 s
    // once the integer reaches 2: all on the same child, added together.
    animator.AddClip(Blend, arm.transform(), [](const ClipInput& in) { return ClipPose{{0, in.value, 0}}; });
    animator.AddClip(State, arm.transform(), [](const ClipInput& in) { return ClipPose{{}, {in.value * 10, 0, 0}}; });
    animator.AddClip(State, arm.transform(), [](const ClipInput& in) {
        float open = in.value == 2 ? Math::Clamp01(in.sinceChange / 0.5f) : 0.0f;
        return ClipPose{{open, 0, 0}};
    });

    animator.SetFloat(Blend, 0.5f);
    animator.SetInteger(State, 2);
    Step(0.25);
    EXPECT_NEAR(arm.transform().localPosition().x, 0.5f, 0.05f);
    EXPECT_NEAR(arm.transform().localPosition().y, 1.5f, 1e-5f);
    EXPECT_NEAR(Math::Angle(arm.transform().localRotation(), Math::Euler({20, 0, 0})), 0.0f, 0.05f);
    Step(0.5);
    EXPECT_NEAR(arm.transform().localPosition().x, 1.0f, 1e-5f);
    animator.SetInteger(State, 1);   // a new tilt after many frames of the same one
    StepFrames(1);
    EXPECT_NEAR(Math::Angle(arm.transform().localRotation(), Math::Euler({10, 0, 0})), 0.0f, 0.05f);

    animator.SetEnabled(false);
    animator.SetFloat(Blend, 0);
    Step(0.1);
    EXPECT_NEAR(arm.transform().localPosition().y, 1.5f, 1e-5f);
    animator.SetEnabled(true);
    StepFrames(1);
    EXPECT_NEAR(arm.transform().localPosition().y, 1.0f, 1e-5f);
}

}  // namespace

TEST_F(AnimatorTest, WithPosingOffTheClockAndTriggersRunOnAndTheNextPosedFrameShowsThatMoment)
{
    // A hatch that opens over 0.5 s after its trigger fires.
    animator.AddClip(Process, arm.transform(), [](const ClipInput& in) { return ClipPose{{0, Math::Clamp01(in.sinceChange / 0.5f), 0}}; });
    Animator::SetPosing(false);
    animator.SetTrigger(Process);
    Step(0.25);
    EXPECT_EQ(arm.transform().localPosition().y, 0.0f);   // nobody sees it: nothing is written
    EXPECT_FALSE(animator.GetBool(Process));               // but the trigger fired on time
    EXPECT_NEAR(animator.time(), 0.25f, 0.02f);
    Animator::SetPosing(true);
    StepFrames(1);
    EXPECT_NEAR(arm.transform().localPosition().y, animator.time() / 0.5f, 0.05f);   // opened since the trigger
}

TEST_F(AnimatorTest, AClipOnAParameterNobodyHasSetYetHearsItOnceItIsSet)
{
    const int Turn = Animator::StringToHash("Turn");
    animator.AddClip(Turn, arm.transform(), [](const ClipInput& in) { return ClipPose{{}, {0, in.value, 0}}; });
    Step(0.1);
    EXPECT_NEAR(Math::Angle(arm.transform().localRotation(), Quat(1, 0, 0, 0)), 0.0f, 0.05f);
    animator.SetFloat(Turn, 30);
    StepFrames(1);
    EXPECT_NEAR(Math::Angle(arm.transform().localRotation(), Math::Euler({0, 30, 0})), 0.0f, 0.05f);
}

TEST_F(AnimatorTest, ResetToStartPutsParametersClockAndTargetsBackAsMade)
{
    // A drive-off: a trigger that carries the child further the longer ago it fired.
    arm.transform().SetLocalPosition({0, 1, 0});
    animator.AddParameter(State, AnimatorParameterType::Integer, 1);
    animator.AddParameter(LetsGo, AnimatorParameterType::Trigger);
    animator.AddClip(LetsGo, arm.transform(), [](const ClipInput& in) {
        return ClipPose{{0, 0, std::isinf(in.sinceChange) ? 0.0f : 2 * in.sinceChange}};
    });
    animator.SetInteger(State, 3);
    animator.SetInteger(Blend, 7);   // declared by its first write
    animator.SetTrigger(LetsGo);
    Step(1);
    ASSERT_GT(arm.transform().localPosition().z, 1.5f);

    animator.SetTrigger(LetsGo);   // pending again when the reset comes
    animator.ResetToStart();
    EXPECT_EQ(arm.transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(animator.GetInteger(State), 1);
    EXPECT_EQ(animator.GetInteger(Blend), 0);
    EXPECT_FALSE(animator.GetBool(LetsGo));
    EXPECT_EQ(animator.time(), 0.0f);
    Step(1);   // nothing fires: the child stays at rest
    EXPECT_EQ(arm.transform().localPosition(), Vec3(0, 1, 0));
}
