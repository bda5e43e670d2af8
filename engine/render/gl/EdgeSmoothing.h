#pragma once
#include <memory>

#include "engine/render/gl/ColourTarget.h"

namespace engine {

class GlProgram;

// Anti-aliasing without multisampling: the scene is drawn into a picture of its own, then
// copied to the screen through a filter that finds the steps along edges (where brightness
// jumps between neighbouring pixels) and blends across each edge along its direction.
// One full-screen pass; smooths the 3D scene only, under the interface.
class EdgeSmoothing {
public:
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // Makes the picture (`width` x `height`, with depth and stencil) ready to draw the
    // scene into; false where the driver cannot give one.
    bool Prepare(int width, int height);
    unsigned framebuffer() const { return picture_.framebuffer(); }
    // Draws the picture, filtered, into `target` (a framebuffer, 0 for the window's) and
    // leaves that bound.
    void Finish(unsigned target);

private:
    std::unique_ptr<GlProgram> filter_;
    ColourTarget picture_;
    unsigned emptyVertices_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
