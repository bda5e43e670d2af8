#pragma once

namespace engine {
class Scene;
}

namespace app {

// The view of the whole factory from above and in front (F2, or --overview): a virtual
// camera of the highest priority placed over everything drawn, so the camera brain
// blends to it and, when it is switched off, back to the follow view.
class OverviewCamera {
public:
    // Switches the overview on (made afresh over what is drawn now) or off.
    static void Set(engine::Scene& scene, bool on);
};

}  // namespace app
