#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Tween;

// What the tween factories hand back: a small value that names one tween. It stays safe
// to keep, copy, ask and kill after its tween has ended (finished tweens are freed):
// it then answers inactive and its calls do nothing. Set a tween up by chaining right
// after creating it:
//   Tweens::Move(t, target, 0.5f).SetDelay(0.1f).SetEase(Ease::Linear).OnComplete(...);
class TweenHandle {
public:
    TweenHandle() = default;

    // Each returns the handle by value, so a chain may end in a variable.
    TweenHandle SetDelay(float seconds);
    TweenHandle SetEase(Ease ease);
    TweenHandle OnComplete(std::function<void()> done);
    // Stops the tween where it stands; with `complete`, jumps to its end and calls back.
    void Kill(bool complete = false);
    bool isActive() const;

private:
    friend class TweenRunner;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    Tween* Find() const;

    uint64_t id_ = 0;   // unique for the whole run, never reused
};

}  // namespace engine
