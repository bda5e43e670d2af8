#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace EnvironmentObjects {

// Scrolls a material's main texture, as on a running conveyor belt.
class MaterialTiling : public engine::Component {
public:
    engine::Vec2 dir{0, 0};                    // authored
    std::shared_ptr<engine::Material> mat;     // authored; every belt drawn with it scrolls
    float speed = 0;                           // authored

protected:
    // After all movement: one step of the scroll; far offsets wrap back to zero.
    void LateUpdate() override;
};

}  // namespace EnvironmentObjects
