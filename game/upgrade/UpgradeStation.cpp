/*
 * Sells a station's levels one after another through its pay spot. RunCheck applies the stored
 * level, then writes the next caption and price or switches the spot off. Purchase stores the next
 * level and runs the check again, which reads that level back from the store.
 */
#include "game/upgrade/UpgradeStation.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/core/DataContainer.h"
#include "game/core/ParticleContainer.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"
#include "game/upgrade/MoneyInteraction.h"

namespace Area {

int UpgradeStation::StoredLevel() const
{
    int level = 0;
    Data::StoredValues::ReadLevel(LevelKey(), level, LevelCount());
    return level;
}

engine::Task UpgradeStation::RunCheck()
{
    co_await engine::Delay(0.5);
    ApplyLevel();
    if (!moneyInteractionArea) co_return;
    const int level = StoredLevel();
    const int price = Price(level);
    if (level < LevelCount() - 1 && price < 1)
        engine::Log::Error("Upgrade station '" + name() + "': no price for the level after " + std::to_string(level) + "; not selling it");
    // With 4 levels, levels 0 to 2 have a successor to sell and level 3 switches the spot off.
    if (level < LevelCount() - 1 && price >= 1) {
        moneyInteractionArea->SetHeaderText(Caption(level));
        moneyInteractionArea->neededAmount = price;
    } else {
        moneyInteractionArea->gameObject().SetActive(false);
    }
}

void UpgradeStation::Purchase(const engine::Transform* at, const engine::Vec3& effectScale)
{
    // The inner max keeps the upper bound at 0 rather than -1 when the level table is empty.
    const int next = std::min(StoredLevel() + 1, std::max(LevelCount() - 1, 0));
    engine::Prefs::SetInt(LevelKey(), next);
    if (moneyInteractionArea) {
        // Cleared before ResetPaid unlatches the spot, so the old price cannot be charged again
        // while RunCheck waits.
        moneyInteractionArea->neededAmount = 0;
        moneyInteractionArea->ResetPaid(0);
    }
    if (at && dataContainer && dataContainer->particleContainer) dataContainer->particleContainer->PlayLevelUpEffect(*at, effectScale);
    General::SoundManager::SoundPlayAt(General::SoundType::LevelUpSound, at ? at->position() : transform().position());
    RunCheck();
}

}  // namespace Area
