/*
 * Keeps the list of enabled virtual cameras, picks the one that has the view, and works out its
 * placement from its targets on each call.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& LiveCameras()
{
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
long activations = 0;
}  // namespace

void VirtualCamera::OnEnable()
{
    // A fresh, higher number at each enabling, so switching a camera off and on again wins ties.
    activation_ = ++activations;
    LiveCameras().push_back(this);
}

void VirtualCamera::OnDisable()
{
    auto& cameras = LiveCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : LiveCameras())
        if (!best || c->priority > best->priority || (c->priority == best->priority && c->activation_ > best->activation_)) best = c;
    return best;
}

CameraState VirtualCamera::State() const
{
    CameraState s;
    s.position = follow ? follow->position() + followOffset : transform().position();
    s.rotation = transform().rotation();
    if (lookAt) {
        Vec3 toTarget = lookAt->position() - s.position;
        // A target at the camera's own position gives no direction, so the object's rotation
        // stays.
        if (glm::length(toTarget) > 1e-6f) s.rotation = Math::LookRotation(toTarget);
    }
    // Done after the aim is taken, so pulling back leaves the rotation as it was.
    if (follow && pullBack != 1) s.position = follow->position() + followOffset * pullBack;
    s.fieldOfView = fieldOfView;
    return s;
}

}  // namespace engine
