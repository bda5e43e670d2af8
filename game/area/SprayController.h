#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}
namespace General {
class DataContainer;
}

namespace EnvironmentObjects {

// Paint-spray effects of a machine: each puff takes a colour drawn from the given ones.
class SprayController : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> particles;   // authored
    General::DataContainer* dataContainer = nullptr;

    // Plays every effect with a start colour drawn, per effect, from `colors`; with no
    // colours the effects keep their own.
    void SprayOn(const std::vector<engine::Vec4>& colors);

protected:
    void Start() override;
};

}  // namespace EnvironmentObjects
