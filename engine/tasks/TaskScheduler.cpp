#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/OwningScene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
TaskScheduler* active = nullptr;
constexpr double kSlack = 1e-7;
}  // namespace

TaskScheduler::TaskScheduler() : previous_(active) { active = this; }

TaskScheduler::~TaskScheduler()
{
    DestroyAll();
    active = previous_;
}

TaskScheduler& TaskScheduler::current()
{
    assert(active && "No TaskScheduler: routines need a running engine::Application (or a TaskScheduler in the test)");
    return *active;
}

void TaskScheduler::Adopt(std::coroutine_handle<> h) { live_[h.address()] = OwningScene::now(); }

// A routine waits while it runs, so the scene owning what runs now is its own.
void TaskScheduler::WaitUntilTime(std::coroutine_handle<> h, double due, Clock clock)
{
    waiting_.push_back({h, Wait::Time, clock, due, 0, {}, nullptr, OwningScene::now()});
}

void TaskScheduler::WaitForFrame(std::coroutine_handle<> h, int frame)
{
    waiting_.push_back({h, Wait::Frame, Clock::Game, 0, frame, {}, nullptr, OwningScene::now()});
}

void TaskScheduler::WaitUntil(std::coroutine_handle<> h, std::function<bool()> condition, std::exception_ptr& failure)
{
    waiting_.push_back({h, Wait::Condition, Clock::Game, 0, 0, std::move(condition), &failure, OwningScene::now()});
}

bool TaskScheduler::Due(const Wait& w) const
{
    switch (w.kind) {
    case Wait::Time:
        return (w.clock == Clock::Game ? Time::timeAsDouble() : Time::unscaledTime()) + kSlack >= w.due;
    case Wait::Frame:
        return Time::frameCount() >= w.frame;
    case Wait::Condition:
        try {
            return w.condition();
        } catch (...) {
            *w.failure = std::current_exception();
            return true;
        }
    }
    return false;
}

void TaskScheduler::Tick()
{
    // The waits looked at this frame; the list they are put back in keeps last frame's room
    // (it grew from nothing, a few hundred waits, every frame).
    std::vector<Wait> looking = std::move(spare_);
    looking.clear();
    looking.swap(waiting_);
    // Resuming may add waits (to waiting_), which this step leaves for the next frame.
    for (size_t i = 0; i < looking.size(); ++i) {
        if (Due(looking[i])) {
            OwningScene::Scope owner(looking[i].owner);
            looking[i].handle.resume();
        } else {
            waiting_.push_back(std::move(looking[i]));
        }
    }
    looking.clear();
    spare_ = std::move(looking);
}

void TaskScheduler::DestroyAll()
{
    waiting_.clear();
    // Destroying a frame runs its locals' destructors only; no routine resumes here.
    std::vector<void*> frames;
    frames.reserve(live_.size());
    for (const auto& [frame, owner] : live_) frames.push_back(frame);
    for (void* f : frames)
        if (live_.count(f)) std::coroutine_handle<>::from_address(f).destroy();
    live_.clear();
}

void TaskScheduler::DropOwnedBy(const Scene* owner)
{
    std::vector<void*> frames;
    for (const auto& [frame, o] : live_)
        if (o == owner) frames.push_back(frame);
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    auto dropped = [&](void* f) { return std::binary_search(frames.begin(), frames.end(), f); };
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const Wait& w) { return dropped(w.handle.address()); }),
                   waiting_.end());
    // Destroying a frame runs its locals' destructors only; no routine resumes here.
    for (void* f : frames)
        if (live_.count(f)) std::coroutine_handle<>::from_address(f).destroy();
}

}  // namespace engine
