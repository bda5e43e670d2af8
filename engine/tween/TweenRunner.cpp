#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
TweenRunner* active = nullptr;
}

TweenRunner::TweenRunner() : previous_(active) { active = this; }
TweenRunner::~TweenRunner() { active = previous_; }

TweenRunner& TweenRunner::current()
{
    assert(active && "No TweenRunner: tweens need a running engine::Application");
    return *active;
}

Tween& TweenRunner::Add(std::unique_ptr<Tween> tween)
{
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

void TweenRunner::Tick(float dt)
{
    // Tweens made by a completion callback start advancing next frame.
    size_t n = tweens_.size();
    bool finishedAny = false;
    for (size_t i = 0; i < n; ++i)
        if (!tweens_[i]->Advance(dt)) finishedAny = true;
    if (finishedAny)
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->isActive(); }), tweens_.end());
}

int TweenRunner::KillAll(const Transform& target, bool complete)
{
    int killed = 0;
    for (auto& t : tweens_)
        if (t->isActive() && t->target() == &target) {
            t->Kill(complete);
            ++killed;
        }
    return killed;
}

size_t TweenRunner::activeCount() const
{
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->isActive(); }));
}

}  // namespace engine
