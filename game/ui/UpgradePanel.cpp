/*
 * Keeps one rewarded-ad flag in step with two ad events. A request clears the flag without a
 * redraw; the ready event sets it and redraws the cards. The derived panel supplies TakeRecords
 * and SetCards.
 */
#include "game/ui/UpgradePanel.h"

#include "game/ads/Rewarded.h"
#include "game/core/GameEvents.h"

namespace Ui {

void UpgradePanel::Start()
{
    TakeRecords();
    isRewardedAdReady = true;
}

void UpgradePanel::OnEnable()
{
    TakeRecords();
    General::GameEvents::onRewardedAdRequested.Subscribe(this, &UpgradePanel::RewardedAdUsed);
    General::GameEvents::onRewardedAdReady.Subscribe(this, &UpgradePanel::RewardedAdReady);
}

void UpgradePanel::OnDisable()
{
    General::GameEvents::onRewardedAdRequested.Unsubscribe(this, &UpgradePanel::RewardedAdUsed);
    General::GameEvents::onRewardedAdReady.Unsubscribe(this, &UpgradePanel::RewardedAdReady);
}

void UpgradePanel::RewardedAdUsed(int) { isRewardedAdReady = false; }

void UpgradePanel::RewardedAdReady()
{
    isRewardedAdReady = true;
    SetCards();
}

void UpgradePanel::Ask(Rewarded* ad)
{
    // A card with no ad assigned ignores the press.
    if (ad) ad->LoadRewardedAd();
}

}  // namespace Ui
