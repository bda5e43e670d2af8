#pragma once
#include <vector>

#include "game/ui/UpgradePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Data {
class StaffData;
}
class Rewarded;

namespace Ui {

// The workers' upgrade panel: worker speed, worker capacity and the number of workers,
// each bought for its next price or for watching a rewarded ad. A step raises the
// level in every worker record; the first record is the one shown. How many workers
// may be hired depends on whether the second hall ("Area101Opened") is open.
class StaffUpgradeCanvas : public UpgradePanel {
public:
    // The count levels that may be bought before and after the second hall opens, and
    // the worker counts up to which an ad may add one.
    static constexpr int kCountLevelsBeforeHall = 4;
    static constexpr int kCountLevelsAfterHall = 6;
    static constexpr int kRewardedCountBeforeHall = 5;
    static constexpr int kRewardedCountAfterHall = 2;
    static constexpr const char* kHallKey = "Area101Opened";

    engine::Button* speedUpgradeButton = nullptr;
    engine::Button* magnetUpgradeButton = nullptr;   // the capacity card
    engine::Button* countUpgradeButton = nullptr;
    engine::Button* speedUpgradeRewardedButton = nullptr;
    engine::Button* magnetUpgradeRewardedButton = nullptr;
    engine::Button* countUpgradeRewardedButton = nullptr;
    engine::Text* speedUpgradePriceText = nullptr;
    engine::Text* magnetUpgradePriceText = nullptr;
    engine::Text* countUpgradePriceText = nullptr;
    std::vector<engine::GameObject*> speedBubbles;
    std::vector<engine::GameObject*> magnetBubbles;
    std::vector<engine::GameObject*> countBubbles;
    Rewarded* speedRewardedScript = nullptr;
    Rewarded* magnetRewardedScript = nullptr;
    Rewarded* countRewardedScript = nullptr;
    std::vector<Data::StaffData*> staffData;   // the container's worker records; element 0 is read

    // Paid buttons. Each checks the wallet (and the count limit) again first.
    void SpeedUpgradeButton();
    void MagnetCapacityUpgradeButton();
    void CountUpgradeButton();
    void RewardedSpeed();
    void RewardedCapacity();
    void RewardedCount();
    // The ads' rewards: a free level, never past the top of the table.
    void GetSpeedReward();
    void GetCapacityReward();
    void GetCountReward();

    void SetCards() override;

protected:
    void TakeRecords() override;

private:
    enum class Card { Speed, Capacity, Count };
    void Buy(Card card);
    void Reward(Card card);
    void Raise(Card card);
    bool CanBuyCount() const;
};

}  // namespace Ui
