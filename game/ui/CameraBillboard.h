#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace KorvexScripts {

// Keeps a label or icon facing the way the camera looks, at a fixed place: each frame it
// turns with the camera (dropping the angles whose flag is off), goes back to where it
// started and steps `OffsetToCamera` along its own forward, so the offset never adds up.
class CameraBillboard : public engine::Component {
public:
    bool BillboardX = true;
    bool BillboardY = true;
    bool BillboardZ = true;
    float OffsetToCamera = 0;
    engine::Vec3 localStartPosition{0};
    engine::Camera* mCamera = nullptr;

protected:
    void Start() override;
    // Late, once the camera has moved this frame.
    void LateUpdate() override;
};

}  // namespace KorvexScripts
