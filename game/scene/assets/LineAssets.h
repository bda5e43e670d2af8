#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "game/core/PieceType.h"
#include "game/scene/assets/LineLayout.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;

// Where one production line stands, what it handles and where its parts stand round
// `origin` (the layout's, assets/factory.json).
struct LineSpot {
    int areaID = 0;
    General::PieceType kind = General::PieceType::MetalPiece;
    engine::Vec3 origin{0};
    LineLayout parts;
    bool paint() const { return kind == General::PieceType::PaintPiece; }
};

// One grinder level as authored: capacity, interval and the price of the next level.
struct GrinderLevel {
    int boxCapacity = 4;
    float grindSpeed = 1;
    int upgradePrice = 0;
};

// The junk end of the production lines, read from the tuning document: the grinder's
// level table (shared by every grinder), how many pieces a pile keeps, and the lines.
struct LineAssets {
    std::vector<GrinderLevel> grinderLevels;
    int pileCount = 15;
    std::vector<LineSpot> lines;

    // Reads "grinderLevels" and "productionLines" ({"pileCount", "lines": [{"areaId",
    // "kind": "metal" or "paint", "origin": [x, y, z]}]}); throws AssetError naming the field.
    static LineAssets Read(const JsonNode& tuning);
};

}  // namespace Scenes
