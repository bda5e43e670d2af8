#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/CameraBrain.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/Systems.h"

namespace engine {

namespace {
// Live cameras in the order they went live. Every orderly scene end switches its
// components off, which empties this.
std::vector<Camera*>& LiveCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable()
{
    LiveCameras().push_back(this);
    // The brain watches from the camera's first frame, so it knows the camera's own placement.
    Systems::current().get<CameraBrain>();
}

void Camera::OnDisable()
{
    auto& cameras = LiveCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

namespace {
// How a unit step along the floor's x and z moves on the screen near the view's centre:
// along the camera's right and up. Looking straight along the floor, up has no floor
// part, so forward (which then points up the screen) stands in for it.
glm::mat2 FloorToScreen(const Quat& rotation)
{
    const Vec3 right = rotation * Vec3(1, 0, 0);
    Vec3 up = rotation * Vec3(0, 1, 0);
    if (std::hypot(up.x, up.z) < 1e-3f) up = rotation * Vec3(0, 0, 1);
    return glm::transpose(glm::mat2(right.x, right.z, up.x, up.z));
}

Vec2 WithLength(Vec2 v, float length)
{
    const float l = glm::length(v);
    return l > 1e-9f ? v * (length / l) : Vec2(0);
}
}  // namespace

Vec3 Camera::GroundDirection(const Vec2& screen) const
{
    const glm::mat2 m = FloorToScreen(transform().rotation());
    // A camera rolled onto its side sees the floor edge on: the stick keeps the floor's axes.
    const Vec2 floor = std::fabs(glm::determinant(m)) > 1e-6f ? WithLength(glm::inverse(m) * screen, glm::length(screen)) : screen;
    return {floor.x, 0, floor.y};
}

Vec2 Camera::ScreenDirection(const Vec3& ground) const
{
    const Vec2 floor(ground.x, ground.z);
    return WithLength(FloorToScreen(transform().rotation()) * floor, glm::length(floor));
}

Camera* Camera::main()
{
    for (Camera* c : LiveCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const
{
    Vec3 p = glm::inverse(transform().rotation()) * (world - transform().position());
    float halfHeight = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    float depth = std::fabs(p.z) > 1e-6f ? p.z : 1e-6f;
    Vec2 ndc(p.x / (depth * halfHeight * aspect()), p.y / (depth * halfHeight));
    return {(ndc.x + 1) * 0.5f * float(pixelWidth), (ndc.y + 1) * 0.5f * float(pixelHeight), p.z};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const
{
    float halfHeight = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    Vec2 ndc(pixelWidth > 0 ? pixel.x / float(pixelWidth) * 2 - 1 : 0, pixelHeight > 0 ? pixel.y / float(pixelHeight) * 2 - 1 : 0);
    Vec3 local(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, 1);
    Quat rotation = transform().rotation();
    return {transform().position() + rotation * (local * nearClipPlane), glm::normalize(rotation * local)};
}

}  // namespace engine
