#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorCompleter;
}

namespace Upgrade {

// A pay spot on the factory floor. While the player stands on it holding money it takes
// payments of 5, faster the longer the player stays, each a bill jumping from the player
// onto the spot; once the paid amount reaches the price it runs its done actions, wired
// to whatever it sells (an area opener or an upgrade station). It never knows what it
// sells: its owner writes the price and the caption.
//
// A spot that has run its done actions stays latched, taking and running nothing, until
// its owner hands it the next price (ResetPaid), so re-entering during the owner's check
// cannot buy the same thing twice. A cycle never takes more than the wallet holds or the
// spot still needs. The paid amount is stored whenever it changes, under the parent
// object's name followed by `interactionId`.
class MoneyInteraction : public engine::Component {
public:
    static constexpr int kPayment = 5;
    static constexpr float kShakeAfterSeconds = 0.3f;
    static constexpr float kFirstPaymentSeconds = 1.0f;

    std::int32_t interactionId = 0;
    bool isDone = false;                        // never takes money nor runs its actions
    std::int32_t neededAmount = 0;              // the price; below 1 the spot is inert
    std::int32_t currAmount = 0;                // paid so far
    engine::Text* headerText = nullptr;         // caption
    engine::Text* neededAmountText = nullptr;   // the remaining amount
    engine::Transform* claimPoint = nullptr;    // where each bill lands
    std::vector<std::function<void()>> onDoneEvents;
    engine::Image* fillImage = nullptr;
    Tutorial::IndicatorCompleter* indicatorCompleter = nullptr;
    engine::Transform* player = nullptr;        // found at start
    General::DataContainer* dataContainer = nullptr;
    bool doneForNow = false;                    // the done actions ran during this stay
    bool isLatched = false;                     // the done actions ran for this price
    float stayingTimer = 0;                     // seconds since the player entered
    bool isCooldown = false;                    // a payment cycle is running
    float timer = 0;                            // seconds stood while holding a payment
    bool startTimer = false;                    // the player is inside

    void SetHeaderText(const std::string& s);
    // The owner's next price starts from `paid` and unlatches the spot.
    void ResetPaid(int paid = 0);
    // The parent's name followed by the id, e.g. Lift2.
    std::string StoredKey() const;
    static std::string ReturnCurrencyFormat(int amount);
    // One payment cycle: 5 for each whole second stood, then a pause of 0.1 / seconds stood.
    engine::Task CheckAreaOpen();
    void ClaimedMoney(engine::GameObject* go);

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    int WalletMoney() const;
    void Pay(int amount);
    void StorePaid() const;
    void Done();
};

}  // namespace Upgrade
