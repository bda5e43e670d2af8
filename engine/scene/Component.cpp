/*
 * Forwards a component's lookups to its object, which must already be attached, and hands changes
 * of its switch to the scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InvokeQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

void Component::SetEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    gameObject_->scene().Refresh(*this);
}

void Component::InvokeAfter(std::function<void()> call, float seconds)
{
    // The scene goes along as the call's owner, so DropOwnedBy can remove the call while it is
    // still pending.
    InvokeQueue::current().Add(std::move(call), seconds, &gameObject_->scene());
}

}  // namespace engine
