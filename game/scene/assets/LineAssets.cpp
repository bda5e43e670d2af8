/*
 * Reads the grinder's level table and the list of production lines from the tuning document,
 * range-checking the numbers as they are read. The area numbers it accepts are unique, which lets
 * other readers find a line's arrangement by that number.
 */
#include "game/scene/assets/LineAssets.h"

#include <set>
#include <string>

#include "game/scene/assets/AssetReader.h"

namespace Scenes {

namespace {
// Fits a 32-bit int, whose limit is 2,147,483,647, with room for two such prices added together.
constexpr int kMaxPrice = 1000000000;

LineSpot ReadSpot(const JsonNode& n)
{
    LineSpot spot;
    // The data container holds car lists for lines 0 to 3 only.
    spot.areaID = n["areaId"].Int(0, 3);
    std::string kind = n["kind"].String();
    if (kind != "metal" && kind != "paint") n["kind"].Fail("expected \"metal\" or \"paint\"");
    spot.kind = kind == "paint" ? General::PieceType::PaintPiece : General::PieceType::MetalPiece;
    spot.origin = n["origin"].Point();
    return spot;
}
}  // namespace

LineAssets LineAssets::Read(const JsonNode& tuning)
{
    LineAssets a;
    JsonNode levels = tuning["grinderLevels"];
    if (levels.size() == 0) levels.Fail("expected at least one level");
    for (size_t i = 0; i < levels.size(); ++i) {
        JsonNode row = levels[i];
        a.grinderLevels.push_back({row["boxCapacity"].Int(1, 100), row["grindSpeed"].Float(0.05f, 60), row["upgradePrice"].Int(0, kMaxPrice)});
    }

    JsonNode lines = tuning["productionLines"];
    a.pileCount = lines["pileCount"].Int(0, 200);
    JsonNode spots = lines["lines"];
    std::set<int> seen;
    for (size_t i = 0; i < spots.size(); ++i) {
        a.lines.push_back(ReadSpot(spots[i]));
        // insert reports false in `second` when the number was already in the set, so the later of
        // two equal lines gets the error.
        if (!seen.insert(a.lines.back().areaID).second) spots[i]["areaId"].Fail("another line already has this area number");
    }
    return a;
}

}  // namespace Scenes
