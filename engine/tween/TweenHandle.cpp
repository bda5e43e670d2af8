/*
 * Looks the tween up by id on every call and keeps no pointer in between, so an id the current
 * runner no longer lists makes the setters and Kill do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Tween* TweenHandle::Find() const { return id_ ? TweenRunner::Find(id_) : nullptr; }

TweenHandle TweenHandle::SetDelay(float seconds)
{
    if (Tween* t = Find()) t->SetDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease)
{
    if (Tween* t = Find()) t->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> done)
{
    if (Tween* t = Find()) t->OnComplete(std::move(done));
    return *this;
}

void TweenHandle::Kill(bool complete)
{
    if (Tween* t = Find()) t->Kill(complete);
}

bool TweenHandle::isActive() const
{
    Tween* t = Find();
    // A killed tween stays listed until the runner's next sweep, so being found is not enough.
    return t && t->isActive();
}

}  // namespace engine
