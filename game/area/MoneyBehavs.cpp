/*
 * Pays out one pooled bill. Claimed plays the pop, then starts the flight and calls Pay; quitting
 * calls Pay as well, and hasPaid_ lets just the first of them count. OnEnable clears that flag and
 * the worth for the next use.
 */
#include "game/area/MoneyBehavs.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/MoneyOnFloor.h"
#include "game/core/WalletManager.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/GetRandom.h"

namespace EnvironmentObjects {

void MoneyBehavs::OnEnable()
{
    hasPaid_ = false;
    worth = kWorth;
}

engine::Task MoneyBehavs::Claimed(engine::Transform& playerPos)
{
    engine::Transform& t = transform();
    const engine::Vec3 pop(engine::Random::Range(-2, 2), 3, engine::Random::Range(-2, 2));
    engine::Tweens::Move(t, t.position() + pop, 0.6f);
    engine::Tweens::Rotate(t, PellanUtils::GetRandom::NewRotation(45, 45, 45), 0.8f);
    co_await engine::Delay(0.6);

    engine::Tweens::Scale(t, 0, 0.3f);
    // The player's position is read after the pop, so the bill heads for where the player stands
    // then and does not follow further steps.
    engine::Tweens::Move(t, playerPos.position() + engine::Vec3(0, 1, 0), 0.3f).OnComplete([this] {
        if (myPool)
            PellanUtils::Pooling::BriskPoolManager::PoolInit().ReturnObjectToPool(*myPool, &gameObject(), 0);
        else
            gameObject().SetActive(false);   // never left lying at the player's feet
    });
    Pay();
}

void MoneyBehavs::OnApplicationQuit() { Pay(); }

void MoneyBehavs::Pay()
{
    // The flag also stops a bill marked by MarkPaid, which then leaves both totals alone. A bill
    // of 5 that took in two more pours of 5 adds 15 to the wallet and takes 15 off the floor.
    if (hasPaid_) return;
    hasPaid_ = true;
    General::WalletManager::IncreaseMoney(worth);
    General::MoneyOnFloor::Remove(worth);
}

}  // namespace EnvironmentObjects
