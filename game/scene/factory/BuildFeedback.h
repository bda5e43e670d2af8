#pragma once

namespace engine {
class Canvas;
class Scene;
class Transform;
}  // namespace engine

namespace Scenes {

// The game's show of feedback: rising "+N" labels, a full-screen flash on `canvas`,
// the celebration and completed-car bursts, the money plate's pop and sparks at every
// grinder. Call it after the interface, the player and every station are built.
void BuildFeedback(engine::Scene& scene, engine::Canvas& canvas, engine::Transform& player);

}  // namespace Scenes
