#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/TaskScheduler.h"

namespace engine {

// A fire-and-forget routine. Calling a function that returns Task runs it at once up
// to its first wait; from there the scheduler owns it and resumes it in the frame's
// routine step until it ends, or until the scene it belongs to goes (OwningScene).
// Dropping the Task does not stop it. Other routines may
// `co_await` it to wait for its end; when it ends, every one of them resumes, in the
// order they began to wait.
class Task {
public:
    struct State {
        bool done = false;
        std::vector<std::coroutine_handle<>> awaiters;
    };

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();

        promise_type() = default;
        ~promise_type() { TaskScheduler::current().Release(std::coroutine_handle<promise_type>::from_promise(*this)); }

        Task get_return_object()
        {
            TaskScheduler::current().Adopt(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(state);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                std::shared_ptr<State> s = h.promise().state;
                s->done = true;
                std::vector<std::coroutine_handle<>> waiting = std::move(s->awaiters);
                h.destroy();
                if (waiting.empty()) return std::noop_coroutine();
                // All but the last resume from here; the last takes over this thread of control.
                for (size_t i = 0; i + 1 < waiting.size(); ++i) waiting[i].resume();
                return waiting.back();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    bool done() const { return state_ && state_->done; }

    // co_await on a routine: wait for it to end (no wait if it already has).
    struct Awaiter {
        std::shared_ptr<State> state;
        std::coroutine_handle<> waiting = nullptr;
        // A routine destroyed while it waits here (its scene went) is not resumed when
        // the routine it waits for ends.
        ~Awaiter()
        {
            if (waiting && !state->done) std::erase(state->awaiters, waiting);
        }
        bool await_ready() const { return !state || state->done; }
        void await_suspend(std::coroutine_handle<> h)
        {
            waiting = h;
            state->awaiters.push_back(h);
        }
        void await_resume() {}
    };
    Awaiter operator co_await() const { return {state_}; }

private:
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// co_await Delay(seconds): resume once that much game time has passed.
struct Delay {
    double seconds;
    explicit Delay(double s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};

// co_await DelayMs(ms): the same wait, given in milliseconds.
inline Delay DelayMs(double milliseconds) { return Delay(milliseconds / 1000.0); }

// co_await DelayUnscaled(seconds): real time, for what must run while game time is frozen.
struct DelayUnscaled {
    double seconds;
    explicit DelayUnscaled(double s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};

// co_await NextFrame(): resume in the next frame's routine step.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};

// co_await WaitUntil(condition): no wait when it already holds; otherwise it is checked
// once per frame in the routine step. A condition that throws, on any look, ends the
// routine as if the routine itself had thrown there.
struct WaitUntil {
    std::function<bool()> condition;
    std::exception_ptr failure;   // what a later look threw, rethrown inside the routine
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) { TaskScheduler::current().WaitUntil(h, std::move(condition), failure); }
    void await_resume() const
    {
        if (failure) std::rethrow_exception(failure);
    }
};

}  // namespace engine
