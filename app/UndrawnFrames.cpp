/*
 * Holds two engine-wide switches off for the length of a scope, then restores the values found on
 * entry, so scopes can nest.
 */
#include "app/UndrawnFrames.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace app {

UndrawnFrames::UndrawnFrames() : posing_(engine::Animator::posing()), particles_(engine::ParticleSystem::simulating())
{
    engine::Animator::SetPosing(false);
    engine::ParticleSystem::SetSimulating(false);
}

UndrawnFrames::~UndrawnFrames()
{
    engine::Animator::SetPosing(posing_);
    engine::ParticleSystem::SetSimulating(particles_);
}

}  // namespace app
