#pragma once
#include "engine/scene/Component.h"
#include "game/scene/assets/CoreAssets.h"

namespace Scenes {

// Owns the scene's authored records and pool definitions for as long as the scene
// lives; every component refers to them and none copies them.
class AssetHolder : public engine::Component {
public:
    explicit AssetHolder(CoreAssets assets) : core(std::move(assets)) {}

    CoreAssets core;
};

}  // namespace Scenes
