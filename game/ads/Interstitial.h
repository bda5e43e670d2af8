#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/ads/AdRetry.h"

namespace engine {
class AdMediation;
struct AdError;
struct AdInfo;
}  // namespace engine

// Full-screen ads on their own clock: the first after `interstitialStartTime` seconds of
// play, then one every `interstitialWaitTimer` seconds counted from the previous request,
// whatever the player is doing and however loads fare. Each loaded ad is shown at once.
class Interstitial : public engine::Component {
public:
    std::string adUnitId;              // authored
    float interstitialStartTime = 0;   // authored
    float interstitialWaitTimer = 0;   // authored
    int retryAttempt = 0;              // consecutive failed loads
    float timer = 0;                   // seconds since start or since the last request
    bool canShowAd = false;            // false until the first request

    void LoadInterstitial();

    ~Interstitial() override;

protected:
    void Start() override;
    void Update() override;

private:
    void AdLoaded(const std::string& unit, const engine::AdInfo& info);
    void AdLoadFailed(const std::string& unit, const engine::AdError& error);
    void AdDisplayFailed(const std::string& unit, const engine::AdError& error);

    engine::AdMediation* ads_ = nullptr;   // set while this component hears the service's callbacks
    AdRetry retry_;
};
