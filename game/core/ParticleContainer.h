#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace General {

// The two shared effects that other components move to a point and play: a puff when a
// buyer vanishes into the car, a burst when a station levels up.
class ParticleContainer : public engine::Component {
public:
    engine::ParticleSystem* puffEffect = nullptr;      // authored
    engine::ParticleSystem* levelUpEffect = nullptr;   // authored

    void PlayPuffEffect(const engine::Transform& pos);
    void PlayLevelUpEffect(const engine::Transform& pos, const engine::Vec3& scale);
};

}  // namespace General
