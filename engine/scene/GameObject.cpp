#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject()
{
    while (!components_.empty()) {
        std::unique_ptr<Component> going = std::move(components_.front());
        components_.erase(components_.begin());
        found_.clear();   // it may have been found, and lookups from here must not see it
        going.reset();
    }
}

GameObject* GameObject::parent() const
{
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::children() const
{
    std::vector<GameObject*> found;
    for (Transform* c : transform_.children()) found.push_back(&c->gameObject());
    return found;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->gameObject_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    found_.clear();   // a lookup that found nothing, or a base class's, may find this one
    scene_->Refresh(c);
}

void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed)
{
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* c : transform_.children()) c->gameObject().CollectActivationChanges(now, changed);
}

void GameObject::SetActive(bool on)
{
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    bool parentActive = parent() ? parent()->activeInHierarchy_ : true;
    // Flags first for the whole subtree, then the hooks parents first, so a hook that
    // looks at its children sees them as they now are.
    std::vector<GameObject*> changed;
    CollectActivationChanges(parentActive, changed);
    for (GameObject* o : changed)
        for (size_t i = 0; i < o->components_.size(); ++i) scene_->Refresh(*o->components_[i]);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    assert((!newParent || !newParent->transform_.IsChildOf(transform_)) && "SetParent would make an object its own ancestor");
    if (newParent == parent()) return;
    auto& roots = scene_->roots_;
    if (!parent()) roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    transform_.AttachTo(newParent ? &newParent->transform_ : nullptr, worldPositionStays);
    if (!newParent) roots.push_back(this);

    std::vector<GameObject*> changed;
    CollectActivationChanges(newParent ? newParent->activeInHierarchy_ : true, changed);
    for (GameObject* o : changed)
        for (size_t i = 0; i < o->components_.size(); ++i) scene_->Refresh(*o->components_[i]);
}

}  // namespace engine
