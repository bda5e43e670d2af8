/*
 * Once a frame, compares the main camera and the live virtual camera with those last seen, starts
 * a blend or cut on a change, then writes the mixed state to the camera.
 */
#include "engine/render/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

CameraState CameraBrain::StateOf(const Camera& camera)
{
    return {camera.transform().position(), camera.transform().rotation(), camera.fieldOfView};
}

void CameraBrain::Apply(Camera& camera, const CameraState& state)
{
    camera.transform().SetPosition(state.position);
    camera.transform().SetRotation(state.rotation);
    camera.fieldOfView = state.fieldOfView;
}

void CameraBrain::LateFrame()
{
    Camera* camera = Camera::main();
    if (camera != camera_) {
        camera_ = camera;
        target_ = nullptr;
        blending_ = false;
        fresh_ = true;
    }
    if (!camera) return;

    VirtualCamera* live = VirtualCamera::Live();
    if (live != target_) {
        // During a blend back home the camera stands somewhere in between, so home_ must not be
        // taken again then.
        if (!target_ && !blending_) home_ = StateOf(*camera);   // the camera's own placement
        from_ = StateOf(*camera);   // mid-blend too, so a switch never jumps
        target_ = live;
        elapsed_ = 0;
        // With blending off, t stays 1 and the new state applies whole; a blendTime of 0 also ends
        // here, before it could divide.
        blending_ = !fresh_ && !cutNext_ && blendTime > 0;
        cutNext_ = false;
    }
    fresh_ = false;
    if (!target_ && !blending_) return;

    CameraState to = target_ ? target_->State() : home_;
    float t = 1;
    if (blending_) {
        elapsed_ += Time::deltaTime();
        t = Evaluate(blendEase, Math::Clamp01(elapsed_ / blendTime));
        // Cleared only after t is taken, so the finishing frame is still applied.
        if (elapsed_ >= blendTime) blending_ = false;
    }
    Apply(*camera, {glm::mix(from_.position, to.position, t), Math::Slerp(from_.rotation, to.rotation, t),
                    Math::Lerp(from_.fieldOfView, to.fieldOfView, t)});
}

}  // namespace engine
