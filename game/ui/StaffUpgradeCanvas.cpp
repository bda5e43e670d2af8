#include "game/ui/StaffUpgradeCanvas.h"

#include <utility>

#include "engine/store/Prefs.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelTable.h"
#include "game/core/SoundManager.h"
#include "game/core/StaffData.h"
#include "game/core/WalletManager.h"
#include "game/ui/FeedbackEffects.h"
#include "game/ui/UpgradeCard.h"

namespace Ui {

namespace {

// Each card's level in a worker record and its analytics text, in card order.
struct CardField {
    int Data::StaffData::*level;
    const char* text;
};
constexpr CardField kCards[] = {
    {&Data::StaffData::speedLevel, "Worker Speed Upgraded to : "},
    {&Data::StaffData::capacityLevel, "Worker Capacity Upgraded to : "},
    {&Data::StaffData::countLevel, "Worker Count Upgraded to : "},
};

int RowsOf(const Data::StaffData& s, int card)
{
    switch (card) {
    case 0: return int(s.staffSpeedLevels.size());
    case 1: return int(s.staffCapacityLevels.size());
    default: return int(s.staffCountLevels.size());
    }
}

// The price of the row at `level` of the card's table.
int PriceAt(const Data::StaffData& s, int card, int level)
{
    switch (card) {
    case 0: return Data::RowAt(s.staffSpeedLevels, level).upgradePrice;
    case 1: return Data::RowAt(s.staffCapacityLevels, level).upgradePrice;
    default: return Data::RowAt(s.staffCountLevels, level).upgradePrice;
    }
}

bool HallOpen() { return engine::Prefs::GetInt(StaffUpgradeCanvas::kHallKey, 0) == 1; }

}  // namespace

void StaffUpgradeCanvas::TakeRecords()
{
    dataContainer = General::DataContainer::dataContainer;
    if (dataContainer) staffData = dataContainer->staffDatas;
}

bool StaffUpgradeCanvas::CanBuyCount() const
{
    return staffData[0]->countLevel < (HallOpen() ? kCountLevelsAfterHall : kCountLevelsBeforeHall);
}

void StaffUpgradeCanvas::Raise(Card card)
{
    const int c = int(card);
    // Every record takes the step, each up to the top of its own table.
    for (Data::StaffData* s : staffData) {
        if (!s) continue;
        int& level = s->*kCards[c].level;
        if (level < RowsOf(*s, c) - 1) ++level;
        s->Save();
    }
    UpgradeCard::Announce(kCards[c].text, staffData[0]->*kCards[c].level);
}

void StaffUpgradeCanvas::Buy(Card card)
{
    if (staffData.empty() || !staffData[0]) return;
    Data::StaffData& first = *staffData[0];
    const int c = int(card);
    const int level = first.*kCards[c].level;
    const Data::WalletData* wallet = dataContainer ? dataContainer->walletData : nullptr;
    // The button was drawn at the last redraw; the money, the level or the hall may have moved since.
    const bool allowed = card != Card::Count || CanBuyCount();
    if (level >= RowsOf(first, c) - 1 || !allowed || !wallet || !wallet->IsThereAnyMoney(PriceAt(first, c, level + 1))) {
        SetCards();
        General::SoundManager::SoundPlay(General::SoundType::RefusalSound);
        return;
    }
    Raise(card);
    General::WalletManager::ReduceMoney(PriceAt(first, c, first.*kCards[c].level));   // the row now current
    FeedbackEffects::CelebrateAtPlayer();
    General::GameEvents::StaffUpgraded();
    SetCards();
    General::SoundManager::SoundPlay(General::SoundType::ButtonSound);
    General::SoundManager::SoundPlay(General::SoundType::LevelUpSound);
}

void StaffUpgradeCanvas::Reward(Card card)
{
    if (staffData.empty() || !staffData[0]) return;
    Data::StaffData& first = *staffData[0];
    // A card bought to the top while the ad ran keeps its top level.
    if (first.*kCards[int(card)].level < RowsOf(first, int(card)) - 1) {
        Raise(card);
        General::GameEvents::StaffUpgraded();
    }
    SetCards();
    General::SoundManager::SoundPlay(General::SoundType::ButtonSound);
    if (card == Card::Count) SetCards();
}

void StaffUpgradeCanvas::SpeedUpgradeButton() { Buy(Card::Speed); }
void StaffUpgradeCanvas::MagnetCapacityUpgradeButton() { Buy(Card::Capacity); }
void StaffUpgradeCanvas::CountUpgradeButton() { Buy(Card::Count); }

void StaffUpgradeCanvas::RewardedSpeed() { Ask(speedRewardedScript); }
void StaffUpgradeCanvas::RewardedCapacity() { Ask(magnetRewardedScript); }
void StaffUpgradeCanvas::RewardedCount() { Ask(countRewardedScript); }

void StaffUpgradeCanvas::GetSpeedReward() { Reward(Card::Speed); }
void StaffUpgradeCanvas::GetCapacityReward() { Reward(Card::Capacity); }
void StaffUpgradeCanvas::GetCountReward() { Reward(Card::Count); }

void StaffUpgradeCanvas::SetCards()
{
    if (staffData.empty() || !staffData[0]) return;
    const Data::StaffData& first = *staffData[0];
    const Data::WalletData* wallet = dataContainer ? dataContainer->walletData : nullptr;

    // The count card: an ad may add a worker up to a count that depends on the hall (the
    // limits as authored, the smaller one once the hall is open); from six workers on,
    // or at the top level, the ad is put away.
    const bool hall = HallOpen();
    const int workers = first.GiveCurrentCountInfo().count;
    const int countRows = RowsOf(first, int(Card::Count));
    const bool countOffered = workers <= kRewardedCountBeforeHall && first.countLevel < countRows - 1;
    const bool countByAd = workers <= (hall ? kRewardedCountAfterHall : kRewardedCountBeforeHall);
    UpgradeCard::ShowRewarded(countUpgradeRewardedButton, countOffered, isRewardedAdReady && countByAd);

    const std::pair<Card, UpgradeCard::Widgets> cards[] = {
        {Card::Speed, {speedUpgradeButton, speedUpgradeRewardedButton, speedUpgradePriceText, &speedBubbles}},
        {Card::Capacity, {magnetUpgradeButton, magnetUpgradeRewardedButton, magnetUpgradePriceText, &magnetBubbles}},
    };
    for (const auto& [card, widgets] : cards) {
        const int c = int(card);
        const int level = first.*kCards[c].level;
        UpgradeCard::Show(widgets, level, RowsOf(first, c), PriceAt(first, c, level + 1), wallet, isRewardedAdReady);
    }
    UpgradeCard::ShowPaid(countUpgradeButton, countUpgradePriceText, countBubbles, first.countLevel, countRows,
                          PriceAt(first, int(Card::Count), first.countLevel + 1), wallet, CanBuyCount());
}

}  // namespace Ui
