#pragma once
#include "engine/render/VirtualCamera.h"
#include "engine/systems/System.h"
#include "engine/tween/Ease.h"

namespace engine {

class Camera;

// Drives the main camera from the virtual cameras, at the very end of each frame so
// it sees everything that moved. When the live virtual camera changes, the camera
// blends from wherever it is to the new one over `blendTime` seconds of game time;
// when none is live any more it blends back to the placement it had before the first
// took over, and from then on leaves the camera alone. A virtual camera already live
// on the camera's first frame is cut to, as a scene opening on it would show.
class CameraBrain : public System {
public:
    Order order() const override { return Order::Camera; }
    float blendTime = 2;
    Ease blendEase = Ease::InOutSine;

    bool isBlending() const { return blending_; }
    VirtualCamera* liveCamera() const { return target_; }

    // The next change of the live virtual camera is cut to, not blended (a screenshot
    // that must show the new view itself).
    void CutToNext() { cutNext_ = true; }

    void LateFrame() override;
    // The next scene's camera starts afresh, even if it lands where the old one was.
    void SceneUnloaded() override { camera_ = nullptr; }

private:
    static CameraState StateOf(const Camera& camera);
    static void Apply(Camera& camera, const CameraState& state);

    Camera* camera_ = nullptr;
    VirtualCamera* target_ = nullptr;   // compared only: never read once it has gone off
    CameraState home_, from_;
    float elapsed_ = 0;
    bool blending_ = false;
    bool fresh_ = true;
    bool cutNext_ = false;
};

}  // namespace engine
