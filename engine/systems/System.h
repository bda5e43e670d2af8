#pragma once

namespace engine {

// An engine service the frame loop drives (physics, navigation, the store's writer,
// the ad provider). Created on first use through Systems::get<T>().
class System {
public:
    // Where a system steps within each hook, earliest first; systems of one order step
    // in the order they were made. Input is sampled before pointers are routed and the
    // interface's focus moves; a scene being loaded takes its steps before the navmesh
    // is rebuilt; the camera settles before anything that reads the screen (a player
    // driving the stick), and the store writes what the frame changed last.
    enum class Order { Input, Pointers, Focus, Scenes, Physics, Navigation, Camera, Player, Store, Audio, Services };

    virtual ~System() = default;
    virtual Order order() const = 0;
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
