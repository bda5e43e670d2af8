#pragma once
#include <vector>

#include "engine/model/Model.h"

namespace engine {

// Finds the closed shells of a triangle list: pieces whose every edge is shared by exactly
// one other triangle of the piece, wound the other way round it (a box, a wheel, a
// figure's arm), which can never be seen from inside. Their back faces can be skipped
// when drawing, which halves what a rasteriser fills for them. A piece open only along
// its lowest level (a machine without the underside no one sees) is as good as closed
// for an eye above that level. Other open pieces (a sign's plate, a hopper without a
// lid) are seen from both sides and keep every face.
class ClosedShells {
public:
    ClosedShells() = delete;

    struct Parts {
        int closed = 0;       // corners at the front: the closed shells
        int openBelow = 0;    // corners after those: the shells open only at their bottom
        float floor = 0;      // the highest of those bottoms: the eye must be above it
    };

    // Reorders `triangles` (three corners each) into the closed shells, then the shells
    // open below, then the rest, each shell turned to wind counter-clockwise seen from
    // outside, and drops triangles with no area.
    static Parts Gather(std::vector<ModelVertex>& triangles);
};

}  // namespace engine
