/*
 * Keeps a particle system's emission in step with the grinder's isGrinding flag, acting only when
 * they differ.
 */
#include "game/ui/GrindSparks.h"

#include "engine/anim/ParticleSystem.h"
#include "game/area/GrinderManager.h"

namespace Ui {

void GrindSparks::Update()
{
    if (!grinder || !sparks) return;
    if (grinder->isGrinding && !sparks->isEmitting()) sparks->Play();
    if (!grinder->isGrinding && sparks->isEmitting()) sparks->Stop();
}

}  // namespace Ui
