#pragma once

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;

// How the factory catches up on the time the player was away, read from the tuning.
struct TimeAwayAssets {
    double maxSeconds = 3600;   // the longest absence simulated
    double minSeconds = 10;     // shorter ones are not caught up

    // Reads "timeAway" ({"maxSeconds", "minSeconds"}), both optional; throws AssetError
    // for a negative or non-numeric value, or a minimum above the maximum.
    static TimeAwayAssets Read(const JsonNode& tuning);
};

}  // namespace Scenes
