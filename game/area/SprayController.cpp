/*
 * Starts a list of particle effects together, recolouring each one first when the caller supplies
 * colours.
 */
#include "game/area/SprayController.h"

#include "engine/anim/ParticleSystem.h"
#include "game/core/DataContainer.h"
#include "game/utils/GetRandom.h"

namespace EnvironmentObjects {

void SprayController::Start() { dataContainer = General::DataContainer::dataContainer; }

void SprayController::SprayOn(const std::vector<engine::Vec4>& colors)
{
    for (engine::ParticleSystem* p : particles) {
        if (!p) continue;
        // An empty list offers nothing to draw from, so the draw is skipped.
        if (!colors.empty()) p->startColor = PellanUtils::GetRandom::FromList(colors);
        p->Play();
    }
}

}  // namespace EnvironmentObjects
