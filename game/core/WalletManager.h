#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace General {

class DataContainer;

// All money moves through the wallet's two events: earners raise the increase, spenders
// the reduce. The one wallet in the scene applies each change to the money record and
// stores it at once.
class WalletManager : public engine::Component {
public:
    static inline engine::Event<int> onIncreaseMoney;
    static inline engine::Event<int> onReduceMoney;

    DataContainer* dataContainer = nullptr;

    static void IncreaseMoney(int amount);
    static void ReduceMoney(int amount);

    void MoneyIncreasing(int amount);
    void MoneyReducing(int amount);
    bool IsThereAnyMoney(int amount) const;

    // Drops every subscriber of both events (test teardown).
    static void Clear();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Change(long long delta);
};

}  // namespace General
