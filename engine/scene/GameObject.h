#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A named object in the scene: a transform, a tag, a physics layer, an on/off switch
// and the components that give it behaviour. Scenes own their objects; nothing is
// destroyed while the game runs.
//
// When the object is taken down its components go one at a time, in the order they were
// added, each leaving the object's list before its destructor runs: a component that
// looks up its object's components from its destructor finds only those still there
// (never itself, never one already gone).
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object; every component below goes live or stops, parents first.
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const;
    std::vector<GameObject*> children() const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a class derived from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // The first component of type T (or derived from it). Found once, then remembered
    // until a component is added: components are never taken away.
    template <class T> T* GetComponent() const
    {
        const void* key = TypeKey<T>();
        for (const Found& f : found_)
            if (f.type == key) return static_cast<T*>(f.component);
        T* match = nullptr;
        for (auto& c : components_)
            if ((match = dynamic_cast<T*>(c.get()))) break;
        found_.push_back({key, match});
        return match;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then each ancestor.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // One address per type, to key the lookups by.
    template <class T> static const void* TypeKey()
    {
        static const char key = 0;
        return &key;
    }
    void CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed);

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    struct Found {
        const void* type;
        void* component;   // the T* found, or null
    };
    mutable std::vector<Found> found_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

}  // namespace engine
