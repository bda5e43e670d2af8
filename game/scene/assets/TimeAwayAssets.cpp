#include "game/scene/assets/TimeAwayAssets.h"

#include "game/scene/assets/AssetReader.h"

namespace Scenes {

TimeAwayAssets TimeAwayAssets::Read(const JsonNode& tuning)
{
    TimeAwayAssets assets;
    if (!tuning.Has("timeAway")) return assets;
    JsonNode node = tuning["timeAway"];
    // A week at most: beyond that a catch-up would take the machine hours.
    if (node.Has("maxSeconds")) assets.maxSeconds = node["maxSeconds"].Float(0, 604800);
    if (node.Has("minSeconds")) assets.minSeconds = node["minSeconds"].Float(0, 604800);
    if (assets.minSeconds > assets.maxSeconds) node["minSeconds"].Fail("must not be above maxSeconds");
    return assets;
}

}  // namespace Scenes
