#pragma once
#include <vector>

#include "engine/model/Model.h"

namespace engine {

// Finds the closed shells of a triangle list: pieces whose every edge is shared by exactly
// one other triangle of the piece, wound the other way round it (a box, a wheel, a
// figure's arm), which can never be seen from inside. Their back faces can be skipped
// when drawing, which halves what a rasteriser fills for them; open pieces (a sign's
// plate, a hopper without a lid, a growing car cut open) are seen from both sides and
// keep every face.
class ClosedShells {
public:
    ClosedShells() = delete;

    // Reorders `triangles` (three corners each) so the closed shells' triangles come first,
    // each shell turned to wind counter-clockwise seen from outside, and drops triangles
    // with no area. Returns how many corners the closed shells take at the front.
    static int Gather(std::vector<ModelVertex>& triangles);
};

}  // namespace engine
