#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

// Taking a scene down runs no hooks: call Quit() first for an orderly end.
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent)
{
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& o = *objects_.back();
    roots_.push_back(&o);
    if (parent) o.SetParent(parent, false);
    return o;
}

GameObject* Scene::FindWithTag(const std::string& tag) const
{
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const
{
    std::vector<GameObject*> found;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag == tag) found.push_back(o.get());
    return found;
}

GameObject* Scene::Find(const std::string& objectName) const
{
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->name == objectName) return o.get();
    return nullptr;
}

void Scene::Refresh(Component& c)
{
    if (buildDepth_ > 0) {
        pendingRefresh_.push_back(&c);
        return;
    }
    Wake(c);
    Switch(c);
}

void Scene::Wake(Component& c)
{
    if (c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
}

void Scene::Switch(Component& c)
{
    GameObject& o = c.gameObject();
    bool wanted = o.activeInHierarchy() && c.enabled_;
    if (wanted && !c.live_) GoLive(c);
    else if (!wanted && c.live_) Stop(c);
}

void Scene::GoLive(Component& c)
{
    c.live_ = true;
    ++liveCount_;
    if (!c.skipsUpdate_) Register(updaters_, c.updateSlot_, &c);
    if (!c.skipsLateUpdate_) Register(lateUpdaters_, c.lateSlot_, &c);
    if (!c.skipsFixedUpdate_) Register(fixedUpdaters_, c.fixedSlot_, &c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
    c.OnEnable();
}

void Scene::Stop(Component& c)
{
    c.live_ = false;
    --liveCount_;
    Unregister(updaters_, c.updateSlot_);
    Unregister(lateUpdaters_, c.lateSlot_);
    Unregister(fixedUpdaters_, c.fixedSlot_);
    c.OnDisable();
}

void Scene::EndBuild()
{
    if (--buildDepth_ > 0 || flushing_) return;
    // Every Awake of the build first, then every switch on, each in creation order.
    // What a hook builds meanwhile (a pool growing inside Awake) joins the walk: built in
    // an Awake it wakes in this same pass; built in an OnEnable it goes through both
    // passes after. Hooks of what a hook makes or switches outside a build run at once.
    flushing_ = true;
    while (!pendingRefresh_.empty()) {
        for (size_t i = 0; i < pendingRefresh_.size(); ++i) Wake(*pendingRefresh_[i]);
        std::vector<Component*> woken;
        woken.swap(pendingRefresh_);
        for (Component* c : woken) {
            Wake(*c);   // in case its object came on during the switch-ons
            Switch(*c);
        }
    }
    flushing_ = false;
}

void Scene::AbandonBuild()
{
    buildDepth_ = 0;
    pendingRefresh_.clear();
}

void Scene::Register(std::vector<Component*>& list, int& slot, Component* c)
{
    if (slot >= 0) return;
    slot = int(list.size());
    list.push_back(c);
}

void Scene::Unregister(std::vector<Component*>& list, int& slot)
{
    if (slot < 0) return;
    list[size_t(slot)] = nullptr;
    slot = -1;
}

void Scene::Compact(std::vector<Component*>& list, int Component::*slot)
{
    // Most frames nothing left the list: the live ones before the first gap keep their slots.
    size_t w = size_t(std::find(list.begin(), list.end(), nullptr) - list.begin());
    for (size_t r = w; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*slot = int(w);
        ++w;
    }
    list.resize(w);
}

template <class Hook, class Skip>
void Scene::RunList(std::vector<Component*>& list, int Component::*slot, Hook hook, Skip skip)
{
    ++iterating_;
    // Components that go live during the walk wait for the next frame.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        hook(*c);
        if (skip(*c) && c->*slot >= 0) Unregister(list, c->*slot);
    }
    --iterating_;
    if (iterating_ == 0) Compact(list, slot);
}

void Scene::RunStarts()
{
    while (!pendingStarts_.empty()) {
        std::vector<Component*> due;
        due.swap(pendingStarts_);
        for (Component* c : due) {
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate()
{
    RunStarts();
    RunList(fixedUpdaters_, &Component::fixedSlot_, [](Component& c) { c.FixedUpdate(); },
            [](Component& c) { return c.skipsFixedUpdate_; });
}

void Scene::RunUpdate()
{
    RunStarts();
    RunList(updaters_, &Component::updateSlot_, [](Component& c) { c.Update(); }, [](Component& c) { return c.skipsUpdate_; });
}

void Scene::RunLateUpdate()
{
    RunStarts();
    RunList(lateUpdaters_, &Component::lateSlot_, [](Component& c) { c.LateUpdate(); },
            [](Component& c) { return c.skipsLateUpdate_; });
}

void Scene::VisitPreOrder(GameObject& o, const std::function<void(GameObject&)>& visit)
{
    visit(o);
    for (Transform* c : std::vector<Transform*>(o.transform().children())) VisitPreOrder(c->gameObject(), visit);
}

void Scene::Quit()
{
    auto roots = roots_;
    for (GameObject* r : roots)
        VisitPreOrder(*r, [](GameObject& o) {
            for (size_t i = 0; i < o.components_.size(); ++i)
                if (o.components_[i]->live_) o.components_[i]->OnApplicationQuit();
        });
    for (GameObject* r : roots)
        VisitPreOrder(*r, [this](GameObject& o) {
            for (size_t i = 0; i < o.components_.size(); ++i)
                if (o.components_[i]->live_) Stop(*o.components_[i]);
        });
}

}  // namespace engine
