#pragma once

namespace engine {

// A picture to draw into and read back as a texture: an RGBA colour texture (filtered,
// clamped at its edges) on a framebuffer of its own, with depth and stencil if asked.
class ColourTarget {
public:
    ColourTarget() = default;
    ~ColourTarget() { Release(); }
    ColourTarget(const ColourTarget&) = delete;
    ColourTarget& operator=(const ColourTarget&) = delete;

    // Makes the picture anew; false (and nothing kept) where the driver cannot give one.
    // The framebuffer bound before stays bound.
    bool Make(int width, int height, bool depthStencil);
    void Release();

    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }

private:
    unsigned texture_ = 0, framebuffer_ = 0, depthStencil_ = 0;
};

}  // namespace engine
