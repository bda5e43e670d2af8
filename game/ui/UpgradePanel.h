#pragma once
#include "engine/scene/Component.h"

namespace General {
class DataContainer;
}
class Rewarded;

namespace Ui {

// What the player's and the workers' upgrade panels share: the data container and its
// records, taken at start and when enabled, and one flag for every rewarded button,
// off from any ad request until rewarded ads are ready again. Panels stay enabled while
// hidden, so they keep hearing the ads.
class UpgradePanel : public engine::Component {
public:
    General::DataContainer* dataContainer = nullptr;
    bool isRewardedAdReady = false;   // true at start

    // Redraws every card.
    virtual void SetCards() = 0;
    void RewardedAdUsed(int i);
    void RewardedAdReady();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Takes the container and the records the panel reads.
    virtual void TakeRecords() = 0;
    // A card's rewarded button: asks for its ad.
    static void Ask(Rewarded* ad);
};

}  // namespace Ui
