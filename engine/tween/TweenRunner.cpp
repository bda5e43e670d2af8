#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/OwningScene.h"

namespace engine {

namespace {
TweenRunner* active = nullptr;
// Ids count across runners, so a handle kept from an earlier game never names a tween of this one.
uint64_t lastId = 0;
}

TweenRunner::TweenRunner() : previous_(active) { active = this; }
TweenRunner::~TweenRunner() { active = previous_; }

TweenRunner& TweenRunner::current()
{
    assert(active && "No TweenRunner: tweens need a running engine::Application");
    return *active;
}

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> tween)
{
    tween->id_ = ++lastId;
    tween->owner_ = tween->target_ ? &tween->target_->gameObject().scene() : OwningScene::now();
    tweens_.push_back(std::move(tween));
    return TweenHandle(lastId);
}

Tween* TweenRunner::Find(uint64_t id)
{
    if (!active) return nullptr;
    auto& list = active->tweens_;
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& t, uint64_t v) { return t->id_ < v; });
    return it != list.end() && (*it)->id_ == id ? it->get() : nullptr;
}

void TweenRunner::Tick(float dt)
{
    // Tweens made by a completion callback start advancing next frame.
    size_t n = tweens_.size();
    bool finishedAny = false;
    for (size_t i = 0; i < n; ++i) {
        OwningScene::Scope owner(tweens_[i]->owner_);   // what its callbacks start belongs where it does
        if (!tweens_[i]->Advance(dt)) finishedAny = true;
    }
    if (finishedAny)
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->isActive(); }), tweens_.end());
}

int TweenRunner::KillAll(const Transform& target, bool complete)
{
    int killed = 0;
    // By index: a completion callback may add to the list.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.isActive() && t.target() == &target) {
            t.Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenRunner::DropOwnedBy(const Scene* owner)
{
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [owner](auto& t) { return t->owner_ == owner; }), tweens_.end());
}

size_t TweenRunner::activeCount() const
{
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->isActive(); }));
}

}  // namespace engine
