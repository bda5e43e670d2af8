#pragma once

namespace engine {

// An engine service the frame loop drives (physics, navigation, the store's writer,
// the ad provider). Created on first use through Application::system<T>().
class System {
public:
    virtual ~System() = default;
    // At the very start of each frame, before any component runs (input is sampled here).
    virtual void BeginFrame() {}
    // After the components' fixed step, once per fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After the components' frame step, routines and tweens.
    virtual void AfterUpdate() {}
    // At the very end of the frame, after the late step.
    virtual void LateFrame() {}
    // When the game quits, after every component is switched off.
    virtual void Shutdown() {}
    // At a scene swap, once the old scene has quit and before it is freed and the next one
    // is built: drop whatever still points at the old scene's objects.
    virtual void SceneUnloaded() {}
};

}  // namespace engine
