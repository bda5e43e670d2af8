#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}
namespace PellanUtils::Pooling {
class MonoPools;
}

namespace EnvironmentObjects {

// One money bill, worth 5 (more from a dear car's sale). Claimed, it pops up and spins, then shrinks while it flies
// to the player and pays its worth as it sets off. A bill still out when the game quits
// pays too, unless it already has.
class MoneyBehavs : public engine::Component {
public:
    static constexpr int kWorth = 5;

    PellanUtils::Pooling::MonoPools* myPool = nullptr;   // the money pool it goes back to
    // What it pays: 5 each time the pool hands it out unless the pour says more, and more
    // once a full pile has taken later bills into it.
    int worth = kWorth;
    // Told kLanded as the bill lands on a pile, it bounces (where the bill is drawn from its model).
    engine::Animator* look = nullptr;
    static constexpr int kLanded = engine::Animator::StringToHash("Landed");

    void Landed()
    {
        if (look) look->SetTrigger(kLanded);
    }

    // The pop and the flight to `playerPos`; the wallet gets the bill's worth 0.6 s in.
    engine::Task Claimed(engine::Transform& playerPos);
    bool hasPaid() const { return hasPaid_; }
    // For a bill that shows money going out (a payment at a pay spot): it pays nothing.
    void MarkPaid() { hasPaid_ = true; }

protected:
    // Each time the pool hands it out.
    void OnEnable() override;
    void OnApplicationQuit() override;

private:
    void Pay();

    // A bill pays once per hand-out: a bill still flying home at quit has paid already.
    bool hasPaid_ = false;
};

}  // namespace EnvironmentObjects
