#pragma once
#include <vector>

#include "game/ui/UpgradePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Data {
class PlayerData;
}
class Rewarded;

namespace Ui {

// The player's upgrade panel: walking speed, magnet capacity and box capacity, each
// bought for its next price or for watching a rewarded ad. A bought level is stored at
// once and the player takes it up through the upgrade event.
class CharacterUpgradeCanvas : public UpgradePanel {
public:
    engine::Button* speedUpgradeButton = nullptr;
    engine::Button* magnetUpgradeButton = nullptr;
    engine::Button* boxCapacityUpgradeButton = nullptr;
    engine::Button* speedUpgradeRewardedButton = nullptr;
    engine::Button* magnetUpgradeRewardedButton = nullptr;
    engine::Button* boxCapacityUpgradeRewardedButton = nullptr;
    engine::Text* speedUpgradePriceText = nullptr;
    engine::Text* magnetUpgradePriceText = nullptr;
    engine::Text* boxCapacityUpgradePriceText = nullptr;
    std::vector<engine::GameObject*> speedBubbles;
    std::vector<engine::GameObject*> magnetBubbles;
    std::vector<engine::GameObject*> boxCapacityBubbles;
    Rewarded* speedRewardedScript = nullptr;
    Rewarded* magnetRewardedScript = nullptr;
    Rewarded* boxCapacityRewardedScript = nullptr;
    Data::PlayerData* playerData = nullptr;

    // Paid buttons. Each checks the wallet again: money may have gone since the last redraw.
    void MovementSpeedUpgradeButton();
    void MagnetCapacityUpgradeButton();
    void BoxCapacityUpgradeButton();
    // Rewarded buttons: ask the card's ad.
    void RewardedSpeed();
    void RewardedCapacity();
    void RewardedBoxCapacity();
    // The ads' rewards: a free level, never past the top of the table.
    void GetSpeedReward();
    void GetCapacityReward();
    void GetBoxCapacityReward();

    void SetCards() override;

protected:
    void TakeRecords() override;

private:
    enum class Card { Speed, Magnet, BoxCapacity };
    struct CardLevel;
    CardLevel LevelOf(Card card);
    void Buy(Card card);
    void Reward(Card card);
    void Raise(const CardLevel& card);
};

}  // namespace Ui
