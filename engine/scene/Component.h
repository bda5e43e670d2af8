#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;

// Base of every behaviour attached to a scene object. The hooks run at fixed moments
// of the object's life; each says when. A hook left as the default costs nothing per
// frame: the scene stops calling it after the first time.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    // False only between its making and its joining an object.
    bool attached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // The component's own switch; it runs only while this is on and its object is
    // active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* GetComponent() const;

    // Calls one of the component's own operations after `seconds` of game time, in
    // the routine step of the frame it falls due (even if the component is off by then;
    // not once its scene has gone).
    template <class T> void Invoke(void (T::*operation)(), float seconds)
    {
        InvokeAfter([self = static_cast<T*>(this), operation] { (self->*operation)(); }, seconds);
    }

protected:
    Component() = default;

    // Once, when the object first becomes active in the hierarchy (authored fields are set).
    virtual void Awake() {}
    // Each time the component goes live: enabled and its object active in the hierarchy.
    virtual void OnEnable() {}
    // Once, before the first fixed step or frame step after the component first went live.
    virtual void Start() {}
    // Every frame, after the fixed steps.
    virtual void Update() { skipsUpdate_ = true; }
    // Every frame, after routines and tweens have moved things.
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    // Every fixed step (physics rate), before the physics world steps.
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    // After a physics step, for trigger contact between this object's collider and another.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // When the component stops being live (switched off, object or ancestor switched off, shutdown).
    virtual void OnDisable() {}
    // When the game quits, before the scene is taken down.
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Collider;
    void InvokeAfter(std::function<void()> call, float seconds);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool skipsUpdate_ = false;
    bool skipsLateUpdate_ = false;
    bool skipsFixedUpdate_ = false;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
    int fixedSlot_ = -1;
};

}  // namespace engine
