#pragma once
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective view from its object, looking along the object's forward (+z) with
// its up (+y). Screen points are in pixels with the origin at the bottom left; the
// renderer keeps the pixel size at the window's drawable size.
class Camera : public Component {
public:
    float fieldOfView = 60;         // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int pixelWidth = 1280;
    int pixelHeight = 720;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }

    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the near plane through a pixel.
    Ray ScreenPointToRay(const Vec2& pixel) const;

    // The way along the floor that moves a point in the middle of the view along
    // `screen` (x right, y up), of the same length: what a stick pushed that way means.
    Vec3 GroundDirection(const Vec2& screen) const;
    // And back: how a way along the floor (y ignored) looks on the screen, same length.
    Vec2 ScreenDirection(const Vec3& ground) const;

    // The first live camera tagged "MainCamera" (in the order they went live), or null.
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
