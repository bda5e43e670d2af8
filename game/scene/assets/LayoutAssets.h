#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace Scenes {

class JsonNode;

// A model standing somewhere in the factory or the yard for its looks alone.
struct PropPlacement {
    std::string model;       // a model the game loads (Models::Names())
    engine::Vec3 at{0};      // where it stands, in metres
    float turnDegrees = 0;   // about the up axis
};

// Where the factory's scenery stands, read from assets/factory.json: adding or moving a
// prop is an edit of that file.
struct LayoutAssets {
    std::vector<PropPlacement> props;

    // Reads "props" ([{"model", "at", "turn"}], "turn" optional); throws AssetError naming
    // the path of a model the game does not have, a point that is not three numbers or a
    // turn that is not a number.
    static LayoutAssets Read(const JsonNode& layout);
};

}  // namespace Scenes
