#pragma once
#include "engine/math/Math.h"

namespace engine {

// The sun's depth map: a square depth texture and the sun's view and projection, fitted
// each frame round the part of the floor the camera sees (out to `reach` metres), with
// room towards the sun for whatever stands on it. The box moves in steps of whole
// texels, so shadow edges stand still while the camera glides.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool ok() const { return framebuffer_ != 0; }
    // Linear filtering blends the four nearest texels of each lookup (a soft edge); off,
    // a lookup reads one texel (a sharp edge, cheaper on a software rasteriser).
    void SetFiltered(bool filtered);
    int size() const { return size_; }
    unsigned texture() const { return texture_; }

    // Fits the sun's box to the view of `cameraViewProjection`; `towardsSun` is a unit vector.
    void Fit(const Mat4& cameraViewProjection, const Vec3& eye, const Vec3& towardsSun, float reach, float tallest);
    const Mat4& sunViewProjection() const { return sunViewProjection_; }

    // Binds the map for drawing depth into it; the caller restores its own framebuffer.
    void BeginDepthPass() const;

private:
    int size_;
    unsigned framebuffer_ = 0, texture_ = 0;
    Mat4 sunViewProjection_{1};
};

}  // namespace engine
