/*
 * Offers the player a cash reward for standing on a pile and watching an ad. The trigger callbacks
 * set startStayTimer, and Update turns it into a stay time that ends in the ad request. isReady
 * lets Update run, while isDone marks an ad asked for and holds the reward still. GiveMoneyAway
 * pays and reopens the pile after waitTime; AdEndedWithoutReward reopens it at once, both through
 * Offer.
 */
#include "game/area/MoneyPile.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Rewarded.h"
#include "game/core/GameEvents.h"
#include "game/core/StoredValues.h"
#include "game/core/WalletManager.h"
#include "game/utils/Cookies.h"

using General::GameEvents;

void MoneyPile::OnEnable()
{
    if (rewardsByCarCount.empty()) engine::Log::Error("MoneyPile '" + name() + "': rewardsByCarCount is empty; the pile pays nothing");
    DelayedPlayerFind();
    // The handler ignores its arguments, so this call does a first reading without a sale.
    CheckCarCount(0, nullptr);
    GameEvents::onCarSold.Subscribe(this, &MoneyPile::CheckCarCount);
}

void MoneyPile::OnDisable() { GameEvents::onCarSold.Unsubscribe(this, &MoneyPile::CheckCarCount); }

engine::Task MoneyPile::DelayedPlayerFind()
{
    co_await engine::Delay(kFindPlayerSeconds);
    if (engine::GameObject* player = PellanUtils::Cookies::QuickFind("Player")) playerTransform = &player->transform();
    // Set even if no player was found: the label then stays shrunk, but standing on the pile still
    // works, as the trigger goes by tag.
    isReady = true;
}

void MoneyPile::CheckCarCount(int, Area::CarController*)
{
    // Tested here and again after the delay, because the ad may be asked for in between.
    if (!isDone) CheckCarCountLater();
}

engine::Task MoneyPile::CheckCarCountLater()
{
    co_await engine::Delay(kCarCountDelay);
    // The amount of an ad already asked for stays as it was asked.
    if (!isDone) ReadCarCount();
}

void MoneyPile::ReadCarCount()
{
    int stored = 0;
    Data::StoredValues::ReadInt("CarCount", stored);
    completedCarCount = RewardIndex(stored, int(rewardsByCarCount.size()));
}

int MoneyPile::RewardIndex(int carCount, int entries)
{
    // With five entries a count of 7 gives index 4 and a negative one gives 0. An empty table must
    // leave first, since clamp needs a low bound no higher than the high one; RewardAmount turns
    // the -1 into 0.
    if (entries <= 0) return -1;
    return std::clamp(carCount, 0, entries - 1);
}

int MoneyPile::RewardAmount() const
{
    if (completedCarCount < 0 || completedCarCount >= int(rewardsByCarCount.size())) return 0;
    return rewardsByCarCount[size_t(completedCarCount)];
}

void MoneyPile::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player")) startStayTimer = true;
}

void MoneyPile::OnTriggerExit(engine::Collider& other)
{
    if (other.CompareTag("Player")) startStayTimer = false;
}

void MoneyPile::Update()
{
    if (!isReady) return;
    const float dt = engine::Time::deltaTime();

    if (amountText) {
        // The clamp keeps a long frame from overshooting in the unclamped lerp: 0.02 s gives a
        // step of 0.2, while 0.15 s would give 1.5 and is cut to 1.
        const float f = std::clamp(dt * 10, 0.0f, 1.0f);
        engine::Transform& label = amountText->transform();
        const bool near = playerTransform &&
                          engine::Math::Distance(transform().position(), playerTransform->position()) < kLabelDistance;
        label.SetLocalScale(engine::Math::LerpUnclamped(label.localScale(), engine::Vec3(near ? 1.0f : 0.0f), f));
        if (near) amountText->text = "+" + std::to_string(RewardAmount());
    }

    // Stepping off drops the time to zero, so separate short visits do not add up.
    stayTimer = startStayTimer ? stayTimer + dt : 0;

    if (fillImage) {
        const float g = std::clamp(dt * 5, 0.0f, 1.0f);
        // The image chases half full at 1 s and full at 2 s, and lags behind because of the lerp;
        // that is why it is set to 1 outright when the stay is complete.
        fillImage->SetFillAmount(engine::Math::Lerp(fillImage->fillAmount(), stayTimer * 0.5f, g));
    }

    if (stayTimer >= kStaySeconds) {
        // The player may stay inside: startStayTimer keeps the real contact, so when the
        // pile comes back it counts a player still standing on it.
        isDone = true;
        // Both flags are set before the ad is requested: Update stops asking, and an Offer made
        // during that call is not overwritten.
        isReady = false;
        if (fillImage) fillImage->SetFillAmount(1);
        if (rewardedScript) {
            rewardedScript->LoadRewardedAd();
        } else {
            engine::Log::Error("MoneyPile '" + name() + "': no rewarded ad to ask for");
            Offer();
        }
    }
}

void MoneyPile::GiveMoneyAway()
{
    if (moneyParticle) moneyParticle->Play();
    if (generalObject) generalObject->SetActive(false);
    // Offer, which reads the reward anew, comes after waitTime, so with a wait above zero the
    // payment below still uses the amount held since the ad was asked for.
    WaitForNextAd();
    General::WalletManager::IncreaseMoney(RewardAmount());
}

engine::Task MoneyPile::WaitForNextAd()
{
    co_await engine::Delay(waitTime);
    // Resetting before the object is shown lets the pile reappear with an empty fill.
    Offer();
    if (generalObject) generalObject->SetActive(true);
}

void MoneyPile::AdEndedWithoutReward()
{
    // If the pile is open again already, a late call must not wipe the stay time in progress.
    if (isDone) Offer();
}

void MoneyPile::Offer()
{
    isReady = true;
    isDone = false;
    stayTimer = 0;
    if (fillImage) fillImage->SetFillAmount(0);
    ReadCarCount();   // sales made while the ad ran count from now on
}
