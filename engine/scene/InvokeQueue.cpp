/*
 * Holds delayed calls until game time reaches them, then runs them in order of due time, each
 * inside a scope for the scene that owns it. The newest queue is the current one.
 */
#include "engine/scene/InvokeQueue.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/OwningScene.h"
#include "engine/time/Time.h"

namespace engine {

// Times are sums of frame steps; a hair of slack keeps 0.1 + 0.1 + 0.1 from missing 0.3.
static constexpr double kSlack = 1e-7;

namespace {
InvokeQueue* active = nullptr;
}

InvokeQueue::InvokeQueue() : previous_(active) { active = this; }

// Hands back to the queue that was current before, so nested queues must be destroyed in reverse
// order of making.
InvokeQueue::~InvokeQueue() { active = previous_; }

InvokeQueue& InvokeQueue::current()
{
    assert(active && "No InvokeQueue: delayed calls need a running engine::Application");
    return *active;
}

void InvokeQueue::Add(std::function<void()> call, float seconds, Scene* owner)
{
    pending_.push_back({Time::timeAsDouble() + double(seconds), nextOrder_++, std::move(call), owner});
}

void InvokeQueue::DropOwnedBy(const Scene* owner)
{
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [owner](const Pending& p) { return p.owner == owner; }),
                   pending_.end());
}

void InvokeQueue::Tick()
{
    double now = Time::timeAsDouble() + kSlack;
    // Due calls leave the list before any runs, so a call may Add another without upsetting the
    // loop; even one with zero delay waits for the next Tick.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (auto& p : due) {
        OwningScene::Scope scope(p.owner);
        p.call();
    }
}

}  // namespace engine
