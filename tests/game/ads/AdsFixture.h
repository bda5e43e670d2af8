#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/services/AdMediation.h"
#include "engine/time/Time.h"
#include "game/ads/Rewarded.h"
#include "game/core/GameEvents.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// What the bus heard about rewarded ads, with the game time of each.
class RewardedBusLog {
public:
    std::vector<int> requests;
    std::vector<double> requestTimes;
    std::vector<double> readyTimes;

    void Requested(int i)
    {
        requests.push_back(i);
        requestTimes.push_back(engine::Time::timeAsDouble());
    }
    void Ready() { readyTimes.push_back(engine::Time::timeAsDouble()); }
};

// A headless game with the ad SDK up (loads take 1 s, rewarded ads play 5 s, both on
// real time, which runs with game time here) and a log of the bus's rewarded events.
class AdsFixture : public GameFixture {
protected:
    AdsFixture()
    {
        ads.SetSdkKey("test-key");
        ads.InitializeSdk();
        StepFrames(30);
        General::GameEvents::onRewardedAdRequested.Subscribe(&bus, &RewardedBusLog::Requested);
        General::GameEvents::onRewardedAdReady.Subscribe(&bus, &RewardedBusLog::Ready);
    }
    ~AdsFixture() override { engine::Time::SetTimeScale(1); }

    // A rewarded video that counts its rewards and its ends without one.
    struct Offer {
        Rewarded* rewarded = nullptr;
        int rewards = 0;
        double paidAt = 0;
        int endsWithoutReward = 0;
    };
    Offer& AddOffer(int rewardId, float timeout = 0, const std::string& unit = "rewarded")
    {
        offers.push_back(std::make_unique<Offer>());
        Offer& offer = *offers.back();
        engine::Scene::BuildScope build(scene());
        offer.rewarded = &scene().CreateObject("Rewarded" + std::to_string(rewardId)).AddComponent<Rewarded>();
        offer.rewarded->rewardId = rewardId;
        offer.rewarded->adUnitId = unit;
        offer.rewarded->requestTimeout = timeout;
        offer.rewarded->giveRewardAction.AddListener([&offer] {
            ++offer.rewards;
            offer.paidAt = engine::Time::timeAsDouble();
        });
        offer.rewarded->noRewardAction.AddListener([&offer] { ++offer.endsWithoutReward; });
        return offer;
    }

    engine::AdMediation& ads = app.system<engine::AdMediation>();
    RewardedBusLog bus;
    std::vector<std::unique_ptr<Offer>> offers;
};

}  // namespace testing_support
