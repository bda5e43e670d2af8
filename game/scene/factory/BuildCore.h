#pragma once

namespace engine {
class Canvas;
class FloatingJoystick;
class Scene;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace PellanUtils::Pooling {
class BriskPoolMono;
}

namespace Scenes {

struct CoreAssets;
class AssetHolder;

// What the heart of the game scene is made of.
struct CoreParts {
    AssetHolder* assets = nullptr;
    General::DataContainer* data = nullptr;
    PellanUtils::Pooling::BriskPoolMono* pools = nullptr;
    engine::Canvas* canvas = nullptr;              // the screen-space interface everyone adds to
    engine::FloatingJoystick* joystick = nullptr;
};

// Builds the records' holder, the data container wired to every record and pool
// definition (made first, so it is live before anything that reads it), the pool
// holder with the six pools, the interface canvas and the floating joystick with its
// visuals. Call it first inside the scene's build.
CoreParts BuildCore(engine::Scene& scene, CoreAssets assets);

}  // namespace Scenes
