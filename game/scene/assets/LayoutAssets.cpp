#include "game/scene/assets/LayoutAssets.h"

#include <algorithm>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

LayoutAssets LayoutAssets::Read(const JsonNode& layout)
{
    LayoutAssets assets;
    JsonNode props = layout["props"];
    const auto& known = Models::Names();
    for (size_t i = 0; i < props.size(); ++i) {
        JsonNode n = props[i];
        PropPlacement prop;
        prop.model = n["model"].String();
        if (std::find(known.begin(), known.end(), prop.model) == known.end()) n["model"].Fail("expected the name of a model in assets/models");
        prop.at = n["at"].Point();
        prop.turnDegrees = n.FloatOr("turn", 0);
        assets.props.push_back(prop);
    }
    return assets;
}

}  // namespace Scenes
