/*
 * Turns delays and frame waits into absolute due times or frame numbers, queued with the current
 * scheduler until its Tick resumes them.
 */
#include "engine/tasks/Task.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// A routine that throws ends there; the game goes on and the log says why.
void Task::promise_type::unhandled_exception()
{
    try {
        // Rethrowing recovers the exception's type; returning normally lets final_suspend wake the
        // awaiters.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

void Delay::await_suspend(std::coroutine_handle<> h) const
{
    TaskScheduler::current().WaitUntilTime(h, Time::timeAsDouble() + seconds, TaskScheduler::Clock::Game);
}

void DelayUnscaled::await_suspend(std::coroutine_handle<> h) const
{
    TaskScheduler::current().WaitUntilTime(h, Time::unscaledTime() + seconds, TaskScheduler::Clock::Unscaled);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const
{
    // Without the + 1, a wait begun before Tick would resume that same frame.
    TaskScheduler::current().WaitForFrame(h, Time::frameCount() + 1);
}

}  // namespace engine
