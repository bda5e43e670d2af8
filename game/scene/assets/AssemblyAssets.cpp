/*
 * Reads the level table that all box lifts share and works out how many box slots a lift needs for
 * it.
 */
#include "game/scene/assets/AssemblyAssets.h"

#include <algorithm>

#include "game/scene/assets/AssetReader.h"

namespace Scenes {

namespace {
constexpr int kMaxPrice = 1000000000;
constexpr int kMostSlots = 64;   // a lift's pad holds no more boxes than this
}  // namespace

// Takes the largest capacity of any row, since levels need not grow: 4, 8, 6 gives 8. An empty
// table gives 1.
int AssemblyAssets::LiftSlots() const
{
    int slots = 1;
    for (const Area::BoxLiftAreaInfo& row : liftLevels) slots = std::max(slots, int(row.maxBoxCount));
    return slots;
}

AssemblyAssets AssemblyAssets::Read(const JsonNode& tuning)
{
    AssemblyAssets a;
    JsonNode levels = tuning["liftLevels"];
    if (levels.size() == 0) levels.Fail("expected at least one level");
    for (size_t i = 0; i < levels.size(); ++i) {
        JsonNode row = levels[i];
        a.liftLevels.push_back({row["maxBoxCount"].Int(1, kMostSlots), row["cooldown"].Float(0, 60), row["upgradePrice"].Int(0, kMaxPrice)});
    }
    return a;
}

}  // namespace Scenes
