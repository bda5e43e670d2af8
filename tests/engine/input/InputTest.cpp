/*
 * Feeds made-up key, mouse, touch and stick events into the input layer, steps frames, and checks
 * what the game would read in each. Injected events wait until a frame takes them in, so every
 * check needs a StepFrames after the injection. A key goes through at most one press or release
 * per frame, and further changes wait for the frames after it. Input is reached through static
 * calls, so within a test the state carries over from step to step.
 */
#include "engine/input/Input.h"

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Reads a key in its frame step, where the game reads input.
class KeyReader : public engine::Component {
public:
    std::vector<std::vector<bool>> frames;   // down, held, up

protected:
    void Update() override
    {
        frames.push_back({Input::GetKeyDown(Key::W), Input::GetKey(Key::W), Input::GetKeyUp(Key::W)});
    }
};

class InputFrames : public testing_support::SceneFixture {};

TEST_F(InputFrames, AKeyIsDownThenHeldThenUpOverThreeFrames)
{
    auto& reader = scene().CreateObject("Reader").AddComponent<KeyReader>();
    Input::InjectKey(Key::W, true);
    StepFrames(2);
    Input::InjectKey(Key::W, false);
    StepFrames(2);
    using F = std::vector<bool>;
    // A press reads as down and held in its first frame and as held alone in the next; the release
    // shows for one frame as up, no longer held.
    EXPECT_EQ(reader.frames, (std::vector<F>{{true, true, false}, {false, true, false}, {false, false, true},
                                             {false, false, false}}));
}

TEST_F(InputFrames, PressesWithinOneFrameAreSpreadOverFramesAndRepeatsDoNotPileUp)
{
    auto& reader = scene().CreateObject("Reader").AddComponent<KeyReader>();
    // The two repeats change nothing, which leaves press, release, press. These take frames one to
    // three, and frame four sees the key simply held.
    for (bool down : {true, true, true, false, true}) Input::InjectKey(Key::W, down);   // tap, repeats, press again
    StepFrames(4);
    using F = std::vector<bool>;
    EXPECT_EQ(reader.frames, (std::vector<F>{{true, true, false}, {false, false, true}, {true, true, false},
                                             {false, true, false}}));

    // The move joins the touch-down in one frame, so the touch begins at (14, 13) already. The
    // lift has to wait a frame, or the game would not see the touch begin.
    Input::InjectTouchDown(3, {10, 10});
    Input::InjectTouchMove(3, {14, 13});
    Input::InjectTouchUp(3, {20, 20});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[0].position, Vec2(14, 13));
    EXPECT_TRUE(Input::GetPointerDown());
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    // Measured from the position of the frame before: (20, 20) minus (14, 13).
    EXPECT_EQ(Input::touches()[0].deltaPosition, Vec2(6, 7));
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(20, 20)) << "the place where the finger lifted";
    // An ended touch is listed for one frame and then goes.
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, MovementAxesComeFromArrowsWasdAndTheStick)
{
    struct Case {
        std::vector<Key> keys;
        Vec2 stick;
        float horizontal, vertical;
    };
    // Opposite keys cancel out. Keys and stick work together within the range of -1 to 1: the up
    // arrow with the stick at 0.5 gives 1, not 1.5.
    const Case cases[] = {
        {{Key::D}, {0, 0}, 1, 0},
        {{Key::LeftArrow, Key::S}, {0, 0}, -1, -1},
        {{Key::A, Key::RightArrow}, {0, 0}, 0, 0},
        {{}, {0.5f, -0.25f}, 0.5f, -0.25f},
        {{Key::UpArrow}, {-0.5f, 0.5f}, -0.5f, 1},
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) Input::InjectKey(k, true);
        Input::InjectGamepadLeftStick(c.stick);
        StepFrames(1);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // These releases take effect in the next case's frame, before its axes are read, so no key
        // leaks from one case into another.
        for (Key k : c.keys) Input::InjectKey(k, false);
    }
}

TEST_F(InputFrames, MouseAxesAreThisFramesMovement)
{
    Input::InjectMousePosition({10, 10});
    // This frame fixes the starting position, so that the movement below is counted from (10, 10).
    StepFrames(1);
    Input::InjectMousePosition({20, 12});
    Input::InjectMousePosition({30, 5});
    Input::InjectMouseMotion({5, 0});
    StepFrames(1);
    // The position moved by (20, -5) and the raw motion adds (5, 0). The axes give a tenth of the
    // sum (25, -5), which is 2.5 and -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
    // Raw motion counts for the axes but does not shift the reported position.
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 5));
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);

    engine::LogCapture log;
    // An unknown axis reads as 0, and asking twice still logs one error.
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Jump\""));
}

TEST_F(InputFrames, ThePrimaryPointerIsTheMouseOrTheFirstFinger)
{
    struct Step {
        std::function<void()> inject;
        bool down, held, up;
        Vec2 position;
    };
    // The steps build on each other and must stay in this order. When finger 1 lifts while finger
    // 2 is down, the pointer passes to finger 2 at (300, 50) with neither an up nor a new down;
    // the up comes with the last finger. After the touches the position is the mouse's again.
    const Step steps[] = {
        {[] { Input::InjectMousePosition({5, 6}); Input::InjectMouseButton(0, true); }, true, true, false, {5, 6}},
        {[] { Input::InjectMouseButton(0, false); }, false, false, true, {5, 6}},
        {[] { Input::InjectTouchDown(1, {100, 100}); }, true, true, false, {100, 100}},
        {[] { Input::InjectTouchDown(2, {300, 50}); }, false, true, false, {100, 100}},
        {[] { Input::InjectTouchUp(1, {110, 100}); }, false, true, false, {300, 50}},
        {[] { Input::InjectTouchUp(2, {300, 60}); }, false, false, true, {300, 60}},
        {[] { Input::InjectMouseButton(1, true); }, false, false, false, {5, 6}},   // right button is not the pointer
    };
    int i = 0;
    for (const Step& s : steps) {
        s.inject();
        StepFrames(1);
        EXPECT_EQ(Input::GetPointerDown(), s.down) << "step " << i;
        EXPECT_EQ(Input::GetPointer(), s.held) << "step " << i;
        EXPECT_EQ(Input::GetPointerUp(), s.up) << "step " << i;
        EXPECT_EQ(Input::pointerPosition(), s.position) << "step " << i;
        ++i;
    }
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "an unknown button reads as up";
}

}  // namespace
