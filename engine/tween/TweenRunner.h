#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Advances every running tween once per frame, after the routines. A tween belongs to
// its target's scene (without a target, to the scene that owned what started it) and
// goes with that scene.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& current();

    TweenHandle Add(std::unique_ptr<Tween> tween);
    // The running tween of that id in the current runner, or null once it has ended.
    static Tween* Find(uint64_t id);
    // Callbacks may start and kill tweens: tweens started meanwhile advance next frame.
    void Tick(float dt);
    // Kills every tween on this transform that runs when it is called (with `complete`,
    // each jumps to its end and calls back, and those callbacks may start and kill
    // tweens); returns how many.
    int KillAll(const Transform& target, bool complete = false);
    void Clear() { tweens_.clear(); }
    // Drops the tweens that belong to `owner` (null: those of the running scene) without
    // finishing them. Never called while this runner advances its tweens.
    void DropOwnedBy(const Scene* owner);
    size_t activeCount() const;

private:
    std::vector<std::unique_ptr<Tween>> tweens_;   // in the order they were started, so by id
    TweenRunner* previous_;
};

}  // namespace engine
