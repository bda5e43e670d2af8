#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// Owns every object of one scene, runs their components' hooks in frame order and
// answers the scene-wide searches.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;

    // A new active object at local origin, under `parent` or as a root.
    GameObject& CreateObject(std::string objectName, GameObject* parent = nullptr);

    std::vector<GameObject*> roots() const { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Searches see active objects only, unless asked otherwise; objects in creation order.
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& objectName) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (auto& o : objects_)
            if (includeInactive || o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (auto& o : objects_)
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) found.push_back(t);
        return found;
    }

    // While a build is open, components are created and switched without running any
    // hook, so their authored fields can be set first; when the outermost build closes,
    // every one is woken (Awake), then every one is switched on (OnEnable), each pass in
    // creation order, as a loaded scene does. Builds opened by those hooks join the walk.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(&scene) { ++scene_->buildDepth_; }
        ~BuildScope() { scene_->EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene* scene_;
    };
    bool isBuilding() const { return buildDepth_ > 0; }
    // The same build held open across frames by a stepped load (no scope to hold it).
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    // Drops every open build without waking what it made: a half-built scene that is
    // being thrown away.
    void AbandonBuild();

    // Frame phases, called by the application loop in this order. Each step first starts
    // the components that went live since the last one, so Start comes before any step.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Quit: every live component hears the quit, then every one is switched off.
    void Quit();

    int liveComponentCount() const { return liveCount_; }

private:
    friend class GameObject;
    friend class Component;
    void Refresh(Component& c);
    void Wake(Component& c);
    void Switch(Component& c);
    void GoLive(Component& c);
    void Stop(Component& c);
    void Register(std::vector<Component*>& list, int& slot, Component* c);
    void Unregister(std::vector<Component*>& list, int& slot);
    template <class Hook, class Skip> void RunList(std::vector<Component*>& list, int Component::*slot, Hook hook, Skip skip);
    void Compact(std::vector<Component*>& list, int Component::*slot);
    void VisitPreOrder(GameObject& o, const std::function<void(GameObject&)>& visit);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> pendingRefresh_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    int buildDepth_ = 0;
    bool flushing_ = false;
    int iterating_ = 0;
    int liveCount_ = 0;
};

}  // namespace engine
