/*
 * Steps a small scene frame by frame and checks where three visual components leave their object:
 * a label that copies the camera's facing, a spinner that turns at a set speed, and a text that
 * shows the frame rate. The fixture supplies the tagged main camera, and a component's public
 * fields are set before the first frame runs. Expected values are worked out from the frame count
 * and frame length, so both belong to each test's meaning. The last test needs no scene and checks
 * the number formatting alone.
 */
#include "engine/time/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/AutoRotate.h"
#include "game/ui/CameraBillboard.h"
#include "game/ui/FPSCounter.h"
#include "tests/support/SceneFixture.h"

using KorvexScripts::AutoRotate;
using KorvexScripts::CameraBillboard;
using KorvexScripts::FPSCounter;

namespace {

class SmallVisuals : public testing_support::SceneFixture {
protected:
    engine::GameObject& Camera(engine::Vec3 euler)
    {
        auto& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        cam.transform().SetPosition({0, 5, -10});
        cam.transform().SetEulerAngles(euler);
        return cam;
    }
    static void ExpectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f)
    {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

}  // namespace

TEST_F(SmallVisuals, ABillboardWithOneAxisOffKeepsTheCameraFacingOthersAndZeroForThatOne)
{
    Camera({20, 40, 10});
    auto& label = scene().CreateObject("Label");
    auto& board = label.AddComponent<CameraBillboard>();
    board.BillboardY = false;
    StepFrames(1);
    // Only the y angle of the camera's (20, 40, 10) is dropped: it reads zero, not 40 and not an
    // angle kept from the label.
    const engine::Vec3 e = label.transform().eulerAngles();
    EXPECT_NEAR(e.x, 20, 0.05f);
    EXPECT_NEAR(e.y, 0, 0.05f);
    EXPECT_NEAR(e.z, 10, 0.05f);
}

TEST_F(SmallVisuals, ABillboardsOffsetDoesNotAddUpFrameAfterFrame)
{
    engine::GameObject& cam = Camera({0, 30, 0});
    auto& parent = scene().CreateObject("Holder");
    parent.transform().SetPosition({3, 1, 2});
    auto& label = scene().CreateObject("Label", &parent);
    label.transform().SetLocalPosition({0, 2, 0});
    label.AddComponent<CameraBillboard>().OffsetToCamera = -1.5f;
    // One frame would hide the mistake this guards against: an offset added to the current
    // position ten times would leave the label 15 units away instead of 1.5.
    StepFrames(10);
    // The goal is worked out from the parent and the authored local position, since the label's
    // own position already contains the offset by now.
    const engine::Vec3 start = parent.transform().TransformPoint({0, 2, 0});
    ExpectNear(label.transform().position(), start + cam.transform().forward() * -1.5f);
    ExpectNear(label.transform().forward(), cam.transform().forward());
}

TEST_F(SmallVisuals, AutoRotateTurnsAQuarterTurnAboutTheChosenAxisEachSecond)
{
    struct Case {
        AutoRotate::AllAxis axis;
        AutoRotate::Space space;
        engine::Vec3 forwardAfter;   // from an unturned object facing +z
    };
    const Case cases[] = {
        {AutoRotate::AllAxis::Yr, AutoRotate::Space::Self, {-1, 0, 0}},
        {AutoRotate::AllAxis::Ycw, AutoRotate::Space::World, {1, 0, 0}},
        {AutoRotate::AllAxis::Xcw, AutoRotate::Space::Self, {0, -1, 0}},
        {AutoRotate::AllAxis(9), AutoRotate::Space::Self, {0, 0, 1}},   // outside the table: no turning
    };
    for (const Case& c : cases) {
        auto& spinner = scene().CreateObject("Spinner");
        auto& rotate = spinner.AddComponent<AutoRotate>();
        rotate._axis = c.axis;
        rotate._space = c.space;
        rotate._speed = 90;
        // Fifty frames of 0.02 s make one second, so a speed of 90 gives a quarter turn. The wider
        // tolerance leaves room for rounding over fifty small turns.
        StepFrames(50, 0.02);
        ExpectNear(spinner.transform().forward(), c.forwardAfter, 2e-3f);
        // Switched off so that the frames of the next cases run with one active spinner.
        spinner.SetActive(false);
    }
}

TEST_F(SmallVisuals, TheFrameCounterShowsZeroUntilItsFirstRefreshThenTheRateEvenWhilePaused)
{
    auto& label = scene().CreateObject("Fps");
    auto& text = label.AddComponent<engine::Text>();
    auto& counter = label.AddComponent<FPSCounter>();
    counter.fpsText = &text;
    // 0.2 s pass without a refresh and 0.24 s include one, so the first refresh falls between the
    // two checks. The rate is then 1 / 0.02 = 50.
    StepFrames(10, 0.02);
    EXPECT_EQ(text.text, "0.0");
    StepFrames(2, 0.02);
    EXPECT_EQ(text.text, "50.0");
    engine::Time::SetTimeScale(0);
    // Again 0.24 s, now of 0.01 s frames, so a refresh gives 1 / 0.01 = 100 although game time
    // stands still.
    StepFrames(24, 0.01);
    EXPECT_EQ(text.text, "100.0") << "real frames count, not frozen game time";
    // The scale is set by a static call and not on this test's scene, so the test puts it back
    // itself.
    engine::Time::SetTimeScale(1);
}

TEST(FPSCounterText, OneDecimalWithAPointWhateverTheLocale)
{
    struct Case {
        float value;
        const char* text;
    };
    // 59.96 carries over into the whole number, 0.04 rounds down to zero, and 1234.56 must come
    // out without a thousands separator.
    for (Case c : {Case{0, "0.0"}, Case{59.84f, "59.8"}, Case{59.96f, "60.0"}, Case{1234.56f, "1234.6"}, Case{0.04f, "0.0"}})
        EXPECT_EQ(FPSCounter::FormatF1(c.value), c.text) << c.value;
}
