/*
 * Raises the levels of three player stats, for money or as a reward, through one shared path. Each
 * button names a card; LevelOf turns it into a reference to that card's level in the player
 * record, with its table size and next price. Buy and Reward check the level against the table,
 * step it up through Raise, send the upgrade event and redraw the cards. Nothing happens until
 * TakeRecords has found a player record.
 */
#include "game/ui/CharacterUpgradeCanvas.h"

#include <utility>

#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelTable.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"
#include "game/core/WalletManager.h"
#include "game/ui/FeedbackEffects.h"
#include "game/ui/UpgradeCard.h"

namespace Ui {

namespace {
template <class Row> int PriceAt(const std::vector<Row>& rows, int level) { return Data::RowAt(rows, level).upgradePrice; }
}  // namespace

// One card's level in the player's record, its table's size and prices, and its event text.
struct CharacterUpgradeCanvas::CardLevel {
    // Refers into the player's record, so Raise changes the record itself although it takes the
    // struct as const.
    int& level;
    int rows;
    // Has a meaning only while level is below rows - 1, as the top level has no next row; Buy
    // tests the level first for that reason.
    int nextPrice;   // of the row the next step reaches
    const char* text;
};

void CharacterUpgradeCanvas::TakeRecords()
{
    dataContainer = General::DataContainer::dataContainer;
    // Without a container playerData stays as it was, null at first, and the methods that need it
    // return early.
    if (dataContainer) playerData = dataContainer->playerData;
}

CharacterUpgradeCanvas::CardLevel CharacterUpgradeCanvas::LevelOf(Card card)
{
    // Callers must have checked playerData, as Buy, Reward and SetCards do.
    Data::PlayerData& p = *playerData;
    switch (card) {
    case Card::Speed:
        return {p.movementSpeedLevel, int(p.movementSpeeds.size()), PriceAt(p.movementSpeeds, p.movementSpeedLevel + 1),
                "Character Speed Upgraded to : "};
    case Card::Magnet:
        return {p.magnetCapacityLevel, int(p.magnetCapacities.size()), PriceAt(p.magnetCapacities, p.magnetCapacityLevel + 1),
                "Character Magnet Capacity Upgraded to : "};
    case Card::BoxCapacity:
        break;
    }
    // Box capacity leaves the switch to end up here, so the function returns a value on every
    // path.
    return {p.boxCapacityLevel, int(p.boxCapacities.size()), PriceAt(p.boxCapacities, p.boxCapacityLevel + 1),
            "Character Box Capacity Upgraded to : "};
}

void CharacterUpgradeCanvas::Raise(const CardLevel& card)
{
    // The level goes up first, so that both the saved record and the announcement carry the level
    // reached.
    ++card.level;
    playerData->Save();
    UpgradeCard::Announce(card.text, card.level);
}

void CharacterUpgradeCanvas::Buy(Card card)
{
    if (!playerData) return;
    CardLevel c = LevelOf(card);
    const Data::WalletData* wallet = dataContainer ? dataContainer->walletData : nullptr;
    // The button was drawn at the last redraw; the money or the level may have moved since.
    if (c.level >= c.rows - 1 || !wallet || !wallet->IsThereAnyMoney(c.nextPrice)) {
        // Reached at the top level (level 4 of a table with 5 rows), without a wallet or short of
        // money. The redraw brings the buttons in line with what was just found.
        SetCards();
        General::SoundManager::SoundPlay(General::SoundType::RefusalSound);
        return;
    }
    Raise(c);
    // nextPrice was copied before the raise and still holds the price of the step just taken; a
    // fresh LevelOf here would give the price of the step after it.
    General::WalletManager::ReduceMoney(c.nextPrice);   // the price of the row now current
    FeedbackEffects::CelebrateAtPlayer();
    // Sent once the new level is in the record, so that listeners can read it there.
    General::GameEvents::PlayerUpgraded();
    SetCards();
    General::SoundManager::SoundPlay(General::SoundType::ButtonSound);
    General::SoundManager::SoundPlay(General::SoundType::LevelUpSound);
}

void CharacterUpgradeCanvas::Reward(Card card)
{
    if (!playerData) return;
    CardLevel c = LevelOf(card);
    // A card bought to the top while the ad ran keeps its top level.
    if (c.level < c.rows - 1) {
        Raise(c);
        // Sent only for a real step; at the top the cards are merely redrawn.
        General::GameEvents::PlayerUpgraded();
    }
    SetCards();
    General::SoundManager::SoundPlay(General::SoundType::ButtonSound);
    SetCards();
}

void CharacterUpgradeCanvas::MovementSpeedUpgradeButton() { Buy(Card::Speed); }
void CharacterUpgradeCanvas::MagnetCapacityUpgradeButton() { Buy(Card::Magnet); }
void CharacterUpgradeCanvas::BoxCapacityUpgradeButton() { Buy(Card::BoxCapacity); }

void CharacterUpgradeCanvas::RewardedSpeed() { Ask(speedRewardedScript); }
void CharacterUpgradeCanvas::RewardedCapacity() { Ask(magnetRewardedScript); }
void CharacterUpgradeCanvas::RewardedBoxCapacity() { Ask(boxCapacityRewardedScript); }

void CharacterUpgradeCanvas::GetSpeedReward() { Reward(Card::Speed); }
void CharacterUpgradeCanvas::GetCapacityReward() { Reward(Card::Magnet); }
void CharacterUpgradeCanvas::GetBoxCapacityReward() { Reward(Card::BoxCapacity); }

void CharacterUpgradeCanvas::SetCards()
{
    if (!playerData) return;
    const Data::WalletData* wallet = dataContainer ? dataContainer->walletData : nullptr;
    const std::pair<Card, UpgradeCard::Widgets> cards[] = {
        {Card::Speed, {speedUpgradeButton, speedUpgradeRewardedButton, speedUpgradePriceText, &speedBubbles}},
        {Card::Magnet, {magnetUpgradeButton, magnetUpgradeRewardedButton, magnetUpgradePriceText, &magnetBubbles}},
        {Card::BoxCapacity, {boxCapacityUpgradeButton, boxCapacityUpgradeRewardedButton, boxCapacityUpgradePriceText, &boxCapacityBubbles}},
    };
    // All the cards are redrawn together because they share one wallet: buying on one can leave
    // too little for another.
    for (const auto& [card, widgets] : cards) {
        CardLevel c = LevelOf(card);
        UpgradeCard::Show(widgets, c.level, c.rows, c.nextPrice, wallet, isRewardedAdReady);
    }
}

}  // namespace Ui
