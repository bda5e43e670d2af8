#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace Scenes {

// The shapes inside a line's parts that the game works with, in metres from each part's
// own middle: where the junk bin's walls stand and how the pieces come down its chute,
// the box output's slot grid, the ways a new box rides from the grinder to the output.
// They are the same on every line and must fit the models drawn over them. The values
// here are the shipped ones (assets/factory.json's "shapes"), for lines a test builds by hand.
struct LineShapes {
    // The bin's floor, width (x) by depth (z), with its walls' height as y; the walls
    // stand on its edges, `binWall` thick. A cube `spreaderSide` on a side, standing on
    // its corner at `spreaderAt`, tips the dropping pieces aside so they heap up.
    engine::Vec3 binSize{3, 0.6f, 3};
    float binWall = 0.2f;
    engine::Vec3 spreaderAt{0, 0.45f, 0};
    float spreaderSide = 0.6f;
    // From the chute's mouth to the bin's middle, where each new piece is let go.
    std::vector<engine::Vec3> pileIn{{-2.6f, 2.4f, 1.2f}, {-1.6f, 2.8f, 0.7f}, {-0.7f, 2.8f, 0.25f}, {0, 2.5f, 0}};
    // The output's two columns of slots, `slotAcross` apart, their rows `slotAlong` apart
    // running back from the grinder's side.
    float slotAcross = 0.9f;
    float slotAlong = 0.8f;
    // From the grinder's housing to the output, one chosen for each box; a bigger grinder
    // level starts them a little further out.
    std::vector<std::vector<engine::Vec3>> boxPaths{{{1.2f, 0.7f, -0.3f}, {2.2f, 0.55f, -0.21f}, {3.2f, 0.35f, 0}},
                                                    {{1.2f, 0.7f, 0.3f}, {2.2f, 0.55f, 0.21f}, {3.2f, 0.35f, 0}}};
};

}  // namespace Scenes
