#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Scene;
class Transform;

// One running tween on game time, owned by the tween runner and freed once it ends;
// game code holds a TweenHandle to it instead. Its start value is taken when its delay
// has run out, so tweens queued behind each other start from where the earlier one
// left the object.
class Tween {
public:
    using Apply = std::function<void(float eased)>;   // eased progress 0..1
    using Begin = std::function<void()>;              // captures start values

    Tween(Transform* target, float duration, Begin begin, Apply apply);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& OnComplete(std::function<void()> done) { onComplete_ = std::move(done); return *this; }
    // Stops the tween where it stands; with `complete`, jumps to its end and calls back.
    void Kill(bool complete = false);

    bool isActive() const { return active_; }
    Transform* target() const { return target_; }
    float duration() const { return duration_; }

private:
    friend class TweenRunner;
    // Advances by dt of game time; false once it has finished or was killed.
    bool Advance(float dt);
    void Finish();

    uint64_t id_ = 0;   // given by the runner
    Scene* owner_ = nullptr;   // its target's scene, or the one that owned what started it
    Transform* target_;
    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool active_ = true;
    bool begun_ = false;
    Begin begin_;
    Apply apply_;
    std::function<void()> onComplete_;
};

}  // namespace engine
