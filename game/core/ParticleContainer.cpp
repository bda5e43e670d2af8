/*
 * Moves a shared effect to the given place and plays it there; an effect that was not set is
 * skipped.
 */
#include "game/core/ParticleContainer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace General {

void ParticleContainer::PlayPuffEffect(const engine::Transform& pos)
{
    if (!puffEffect) return;
    puffEffect->transform().SetPosition(pos.position());
    puffEffect->Play();
}

void ParticleContainer::PlayLevelUpEffect(const engine::Transform& pos, const engine::Vec3& scale)
{
    if (!levelUpEffect) return;
    // The scale stays on the shared effect, so each call sets its own.
    levelUpEffect->transform().SetLocalScale(scale);
    levelUpEffect->transform().SetPosition(pos.position());
    levelUpEffect->Play();
}

}  // namespace General
