#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine
namespace General {
class TimeAway;
}

namespace Scenes {

struct TimeAwayAssets;

// Builds the time-away runner with its catch-up screen (the loading screen's look, on a
// canvas of its own over the game's `canvas` settings) and its summary panel with an
// "OK" button. Call it last inside the game scene's build: it runs the whole factory.
General::TimeAway& BuildTimeAway(engine::Scene& scene, const engine::Canvas& canvas, const TimeAwayAssets& assets);

}  // namespace Scenes
