#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
namespace Area {
class CarController;
}
class Rewarded;

// A lump of money offered for a rewarded video. Near the player its label shows the
// amount; standing on it for 2 s fills the ring and asks for its ad. The payout bursts,
// hides the pile, adds the amount to the wallet, and the pile is offered again after
// `waitTime`. The amount grows with the count of completed cars.
//
// An ad that ends without a reward (closed early, never loaded in time, overtaken by
// another request) puts the pile back on offer at once; the car count is read afresh
// whenever the pile is offered again.
class MoneyPile : public engine::Component {
public:
    static constexpr float kStaySeconds = 2.0f;
    static constexpr float kLabelDistance = 5.0f;
    static constexpr float kFindPlayerSeconds = 2.0f;
    static constexpr float kCarCountDelay = 0.5f;

    Rewarded* rewardedScript = nullptr;              // authored; its reward action is GiveMoneyAway
    engine::GameObject* generalObject = nullptr;     // authored: the body, hidden between payout and return
    float waitTime = 0;                              // authored: seconds from a payout to the next offer
    engine::Text* amountText = nullptr;              // authored
    engine::Image* fillImage = nullptr;              // authored: the stay ring
    engine::ParticleSystem* moneyParticle = nullptr; // authored
    std::vector<int> rewardsByCarCount;              // authored: entry n paid after n completed cars, the last for more
    engine::Transform* playerTransform = nullptr;
    float stayTimer = 0;
    bool startStayTimer = false;                     // the player is inside the pile's volume
    bool isReady = false;                            // offered: the label and the ring work
    bool isDone = false;                             // from the ad request until the pile is offered again
    int completedCarCount = 0;

    // The payout: the reward action of the pile's rewarded ad.
    void GiveMoneyAway();
    // The pile's ad ended without a reward: on offer again at once.
    void AdEndedWithoutReward();
    // Handler of a sale (any area): re-reads the completed-car count half a second later.
    void CheckCarCount(int areaID, Area::CarController* cc);

    // What the pile pays now: its entry for `completedCarCount`, 0 with no entries.
    int RewardAmount() const;
    // The entry for a completed-car count: the last one past the end, the first one for a
    // count below 0 (a tampered save); -1 with no entries.
    static int RewardIndex(int carCount, int entries);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ReadCarCount();
    void Offer();
    engine::Task DelayedPlayerFind();
    engine::Task CheckCarCountLater();
    engine::Task WaitForNextAd();
};
