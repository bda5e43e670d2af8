/*
 * Checks coroutine routines by calling them, stepping an application frame by frame and then
 * looking at what they recorded. A call runs the body up to its first unfinished wait; later
 * frames resume it. The routines report through references to the test's local counters and
 * vectors, so those locals must still exist whenever a routine resumes. The live count afterwards
 * shows whether ended routines were released.
 */
#include <vector>

#include "engine/tasks/Task.h"
#include "tests/support/SceneFixture.h"

namespace {

class Routines : public testing_support::SceneFixture {};

engine::Task WaitThenMark(double seconds, std::vector<double>& marks)
{
    co_await engine::Delay(seconds);
    marks.push_back(engine::Time::timeAsDouble());
}

TEST_F(Routines, DelayResumesInTheFirstFrameItIsDue)
{
    // A wait ends with the first frame whose end time reaches the delay. With 0.02 s frames, 0.15
    // is not yet due at 0.14 and resumes at 0.16; a delay of exactly one frame resumes in that
    // frame, not the next.
    struct Case {
        double delay;
        float frame;
        double resumesAt;
    };
    // Frames of 0.02 s: the first frame ends at 0.02.
    for (Case c : {Case{0.15, 0.02f, 0.16}, Case{0.02, 0.02f, 0.02}, Case{1.0, 0.02f, 1.0}, Case{0.25, 0.1f, 0.3}}) {
        SCOPED_TRACE(c.delay);
        engine::Application fresh;   // its own clock from zero
        std::vector<double> marks;
        WaitThenMark(c.delay, marks);
        // Runs half a second past the expected moment, so a second resume would show up as an
        // extra mark.
        fresh.RunFor(c.resumesAt + 0.5, c.frame);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_NEAR(marks[0], c.resumesAt, 1e-6);
    }
}

engine::Task Count(int& ticks, int frames)
{
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        ++ticks;
    }
}

TEST_F(Routines, RunsSynchronouslyToItsFirstWaitThenOncePerFrame)
{
    int ticks = 0;
    Count(ticks, 3);
    EXPECT_EQ(ticks, 0);
    StepFrames(1);
    EXPECT_EQ(ticks, 1);
    // Two of these five frames finish the loop; the other three show that the ended routine counts
    // no further.
    StepFrames(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(app.tasks().liveCount(), 0u) << "a finished routine frees itself";
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotUnscaledOnes)
{
    std::vector<double> marks;
    bool unscaledDone = false;
    WaitThenMark(0.1, marks);
    // Passes its state as a parameter instead of a capture: parameters live in the coroutine
    // frame, while captures live in the temporary closure, which is destroyed at the end of this
    // statement, before the wait is over.
    [](bool& done) -> engine::Task {
        co_await engine::DelayUnscaled(0.1);
        done = true;
    }(unscaledDone);
    engine::Time::SetTimeScale(0);
    StepFrames(50);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(unscaledDone);
    // Game time has to run again before the scaled wait can come due; it still needs its whole 0.1
    // s.
    engine::Time::SetTimeScale(1);
    StepFrames(6);
    EXPECT_EQ(marks.size(), 1u);
}

engine::Task Parent(std::vector<int>& order)
{
    order.push_back(1);
    co_await [](std::vector<int>& o) -> engine::Task {
        co_await engine::Delay(0.1);
        o.push_back(2);
    }(order);
    order.push_back(3);
}

TEST_F(Routines, AwaitingAnotherRoutineResumesAfterItsEnd)
{
    std::vector<int> order;
    Parent(order);
    // The parent is held at the inner routine, which is itself held at its delay, so just the
    // first mark exists.
    EXPECT_EQ(order, (std::vector<int>{1}));
    Step(0.2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Takes the task by value, so each waiter's coroutine frame keeps a handle of its own to the same
// routine for as long as it waits.
engine::Task AwaitAndMark(engine::Task shared, std::vector<int>& order, int mark)
{
    co_await shared;
    order.push_back(mark);
}

TEST_F(Routines, EveryRoutineAwaitingOneTaskResumesInTheOrderItBeganToWait)
{
    std::vector<int> order;
    engine::Task shared = [](std::vector<int>& o) -> engine::Task {
        co_await engine::Delay(0.1);
        o.push_back(0);
    }(order);
    AwaitAndMark(shared, order, 1);
    AwaitAndMark(shared, order, 2);
    AwaitAndMark(shared, order, 3);
    Step(0.2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(app.tasks().liveCount(), 0u) << "no awaiter is left waiting for good";
}

TEST_F(Routines, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue)
{
    int checks = 0;
    bool open = false, passed = false, instant = false;
    [](int& n, bool& gate, bool& out) -> engine::Task {
        // Capturing by reference works here because the names refer to parameters in the enclosing
        // coroutine's frame, which lives on through the wait.
        co_await engine::WaitUntil([&] {
            ++n;
            return gate;
        });
        out = true;
    }(checks, open, passed);
    [](bool& out) -> engine::Task {
        co_await engine::WaitUntil([] { return true; });
        out = true;
    }(instant);
    EXPECT_TRUE(instant);
    StepFrames(3);
    EXPECT_EQ(checks, 4);   // once at the start, then once per frame
    open = true;
    StepFrames(1);
    EXPECT_TRUE(passed);
}

TEST_F(Routines, AWaitConditionThatThrowsOnAnyLookEndsItsRoutineWithALogLineAndResumesItsAwaiters)
{
    // Look 1 happens inside the call itself, look 2 in the first frame and look 4 in the third, so
    // the throw is met both at the start of a wait and during later frames.
    for (int throwingLook : {1, 2, 4}) {
        SCOPED_TRACE(throwingLook);
        engine::LogCapture log;
        int looks = 0;
        bool pastTheWait = false, awaiterResumed = false;
        engine::Task waiting = [](int& n, int throwAt, bool& past) -> engine::Task {
            co_await engine::WaitUntil([&n, throwAt] {
                if (++n == throwAt) throw std::runtime_error("the grinder went away");
                return false;
            });
            past = true;
        }(looks, throwingLook, pastTheWait);
        // When look 1 throws, the task has already ended by the time this routine awaits it, and
        // the await must still go through. The exception is logged rather than passed on to the
        // awaiter, so the line after the wait runs.
        [](engine::Task t, bool& resumed) -> engine::Task {
            co_await t;
            resumed = true;
        }(waiting, awaiterResumed);
        EXPECT_NO_THROW(StepFrames(5));
        EXPECT_EQ(looks, throwingLook) << "no look after the one that threw";
        EXPECT_FALSE(pastTheWait);
        EXPECT_TRUE(waiting.done());
        EXPECT_TRUE(awaiterResumed);
        EXPECT_TRUE(log.Contains("the grinder went away"));
        EXPECT_EQ(app.tasks().liveCount(), 0u);
    }
}

class Owner : public engine::Component {
public:
    int steps = 0;
    // A member coroutine keeps the component's address in its frame, so the component must outlive
    // the three delays.
    engine::Task Work()
    {
        for (int i = 0; i < 3; ++i) {
            co_await engine::Delay(0.1);
            ++steps;
        }
    }
};

TEST_F(Routines, KeepRunningWhenTheirComponentIsSwitchedOff)
{
    auto& o = scene().CreateObject("o");
    auto& owner = o.AddComponent<Owner>();
    owner.Work();
    o.SetActive(false);
    Step(0.5);
    EXPECT_EQ(owner.steps, 3);
}

TEST_F(Routines, StillWaitingAtShutdownAreDestroyedWithoutResuming)
{
    // Declared outside the inner scope so that it can still be read once the application, and the
    // ten routines with it, is gone.
    int resumed = 0;
    {
        engine::Application shortLived;
        for (int i = 0; i < 10; ++i)
            [](int& r) -> engine::Task {
                std::vector<int> local(100, 1);   // a leak of this frame would show in the sanitizer build
                co_await engine::Delay(100);
                ++r;
            }(resumed);
        EXPECT_EQ(shortLived.tasks().liveCount(), 10u);
    }
    EXPECT_EQ(resumed, 0);
}

TEST_F(Routines, ThrowingRoutineEndsWithALogLine)
{
    engine::LogCapture log;
    // Throws after a wait, so the exception arises while a frame is being stepped and not in this
    // call. The body uses no capture, since the closure is gone by then.
    [&]() -> engine::Task {
        co_await engine::NextFrame();
        throw std::runtime_error("pile is empty");
    }();
    StepFrames(2);
    EXPECT_TRUE(log.Contains("pile is empty"));
    EXPECT_EQ(app.tasks().liveCount(), 0u);
}

class Delayed : public engine::Component {
public:
    std::vector<double> calls;
    void Fire() { calls.push_back(engine::Time::timeAsDouble()); }
};

TEST_F(Routines, InvokeCallsTheComponentsOwnOperationWhenDue)
{
    auto& d = scene().CreateObject("d").AddComponent<Delayed>();
    // The later call is requested first, so the order of the recorded times shows that due time
    // decides, not the order of the requests.
    d.Invoke(&Delayed::Fire, 0.5f);
    d.Invoke(&Delayed::Fire, 0.1f);
    Step(1.0);
    ASSERT_EQ(d.calls.size(), 2u);
    EXPECT_NEAR(d.calls[0], 0.1, 1e-6);
    EXPECT_NEAR(d.calls[1], 0.5, 1e-6);
}

}  // namespace
