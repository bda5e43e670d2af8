/*
 * Stacks sale money on the floor and hands it over. Start computes the grid once, PourMoney drops
 * bills onto it in list order, and the player's entry makes GiveMoneysToPlayer start Claimed on
 * the bills and empty the list. Money poured is also added to MoneyOnFloor, which the bill later
 * reduces by its own worth, so the two amounts have to match.
 */
#include "game/area/MoneyArea.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/area/MoneyBehavs.h"
#include "game/core/DataContainer.h"
#include "game/core/GameSettings.h"
#include "game/core/MoneyOnFloor.h"
#include "game/core/SoundManager.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/utils/BriskPoolManager.h"

namespace Area {

// With counts x 2, y 2 and z 3 there are 12 slots: slot 3 starts the second column at x 0.526, and
// slot 6 starts the second layer at y 0.263. A zero count gives an empty grid.
std::vector<engine::Vec3> MoneyArea::GridSlots(const engine::Vec3& corner, int xCount, int yCount, int zCount)
{
    std::vector<engine::Vec3> slots;
    for (int i = 0; i < yCount; ++i)
        for (int j = 0; j < xCount; ++j)
            for (int k = 0; k < zCount; ++k) slots.push_back(corner + engine::Vec3(j / 1.9f, i / 3.8f, float(k)));
    return slots;
}

void MoneyArea::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    const engine::Vec3 corner = moneyStartPos ? moneyStartPos->position() : transform().position();
    positions = GridSlots(corner, xCount, yCount, zCount);
}

void MoneyArea::PourMoney(const engine::Transform& startPos, int worth)
{
    // Twelve slots allow 24 bills before merging starts. Without slots the limit is 0, so the
    // second pour already goes into the first bill.
    if (!moneys.empty() && moneys.size() >= 2 * positions.size())
        if (auto* top = moneys.back()->GetComponent<EnvironmentObjects::MoneyBehavs>()) {
            top->worth += worth;
            General::MoneyOnFloor::Add(worth);
            return;
        }
    if (!dataContainer || !dataContainer->moneyPool) {
        engine::Log::Error("MoneyArea '" + name() + "': no money pool to pour a bill from");
        return;
    }
    engine::GameObject* bill = PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(*dataContainer->moneyPool);
    if (!bill) return;
    // Set after the bill leaves the pool, because its OnEnable puts worth back to 5.
    if (auto* money = bill->GetComponent<EnvironmentObjects::MoneyBehavs>()) money->worth = worth;
    engine::Transform& t = bill->transform();
    t.SetLocalScale(0.8f);
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    t.SetPosition(startPos.position());

    // Taken before the bill joins the list, so it is the bill's own index. On 12 slots, bills 0 to
    // 11 get their own place and later ones land on slot 0.
    const size_t n = moneys.size();
    // A grid without slots piles everything on its corner.
    engine::Vec3 target = positions.empty() ? (moneyStartPos ? moneyStartPos->position() : transform().position())
                                            : positions[n < positions.size() ? n : 0];
    // Target and bill are captured by value, since the callback runs after this method has
    // returned.
    engine::Tweens::Jump(t, target, 3, 1, 0.2f).OnComplete([target, bill] {
        General::SoundManager::SoundPlayAt(General::SoundType::BillsLandSound, target);
        if (auto* money = bill->GetComponent<EnvironmentObjects::MoneyBehavs>()) money->Landed();
    });
    moneys.push_back(bill);
    General::MoneyOnFloor::Add(worth);
}

void MoneyArea::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player") && !isGiving && !moneys.empty()) GiveMoneysToPlayer(other.transform());
}

void MoneyArea::GiveMoneysToPlayer(engine::Transform& playerPos)
{
    if (isPouring) return;
    General::GameSettings::Vibrate(engine::HapticPattern::Success);
    General::SoundManager::SoundPlay(General::SoundType::MoneyEarnSound);
    isGiving = true;
    if (indicatorCompleter && !indicatorCompleter->isDone) indicatorCompleter->CompleteThisStep();
    for (engine::GameObject* bill : moneys)
        if (auto* money = bill->GetComponent<EnvironmentObjects::MoneyBehavs>()) money->Claimed(playerPos);
    // The claimed bills finish their flight on their own. Emptying the list now keeps them from
    // being claimed twice and lets the next sale start at slot 0.
    moneys.clear();
    isGiving = false;
}

}  // namespace Area
