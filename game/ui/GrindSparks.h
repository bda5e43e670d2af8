#pragma once
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}
namespace Area {
class GrinderManager;
}

namespace Ui {

// Throws sparks from a grinder's mouth while it grinds; for show only.
class GrindSparks : public engine::Component {
public:
    Area::GrinderManager* grinder = nullptr;   // authored
    engine::ParticleSystem* sparks = nullptr;  // authored, looping

protected:
    void Update() override;
};

}  // namespace Ui
