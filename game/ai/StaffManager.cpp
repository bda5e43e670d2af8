/*
 * Turns the hired count into active figures. Start and each upgrade event run the same delayed
 * pass, which reads the count after its wait and switches on the front of the list.
 */
#include "game/ai/StaffManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/StaffData.h"

namespace Ai {

void StaffManager::OnEnable() { General::GameEvents::onStaffUpgraded.Subscribe(this, &StaffManager::CheckMyStaff); }

void StaffManager::OnDisable() { General::GameEvents::onStaffUpgraded.Unsubscribe(this, &StaffManager::CheckMyStaff); }

void StaffManager::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    CheckMyStaff();
}

void StaffManager::CheckMyStaff() { SwitchOnHired(); }

engine::Task StaffManager::SwitchOnHired()
{
    co_await engine::Delay(kActivationSeconds);
    if (!dataContainer || dataContainer->staffDatas.empty() || !dataContainer->staffDatas[0]) co_return;
    // Capped by the list: a count of 5 with 3 figures switches on indexes 0 to 2.
    const int hired = std::min(dataContainer->staffDatas[0]->GiveCurrentCountInfo().count, int(staffs.size()));
    for (int i = 0; i < hired; ++i)
        if (staffs[size_t(i)]) staffs[size_t(i)]->SetActive(true);
}

}  // namespace Ai
