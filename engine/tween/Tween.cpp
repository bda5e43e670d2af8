/*
 * Carries one tween from delay to end: Advance sums time, runs begin_ once after the delay and
 * feeds eased progress to apply_, and Finish closes it, whether time ran out or Kill asked for
 * completion.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween::Tween(Transform* target, float duration, Begin begin, Apply apply)
    : target_(target), duration_(duration), begin_(std::move(begin)), apply_(std::move(apply))
{
}

bool Tween::Advance(float dt)
{
    if (!active_) return false;
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    if (!begun_) {
        begun_ = true;
        if (begin_) begin_();
    }
    float t = duration_ <= 0 ? 1.0f : (elapsed_ - delay_) / duration_;
    if (t < 1.0f) {
        apply_(Evaluate(ease_, t));
        return true;
    }
    Finish();
    return false;
}

void Tween::Finish()
{
    active_ = false;
    apply_(1.0f);
    if (onComplete_) {
        // With active_ already false and the callback moved out, a callback that kills this tween
        // cannot complete it twice.
        auto done = std::move(onComplete_);
        done();
    }
}

void Tween::Kill(bool complete)
{
    if (!active_) return;
    if (complete) {
        if (!begun_ && begin_) begin_();
        begun_ = true;
        Finish();
    }
    active_ = false;
}

}  // namespace engine
