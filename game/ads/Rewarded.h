#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIEvent.h"
#include "game/ads/AdRetry.h"

namespace engine {
class AdMediation;
struct AdError;
struct AdInfo;
struct AdReward;
}  // namespace engine

// One rewarded video on offer: a panel's free upgrade or the money pile's lump. Asking
// for it broadcasts this component's reward number on the bus, loads the ad, shows it as
// soon as it has loaded and, once it has been watched to the end, runs the reward
// action; ten seconds later the bus hears that rewarded ads are ready again.
//
// The ad service's callbacks are global and every instance hears them all, so an
// instance acts only on its own request: the latest one made by anyone. A newer request
// from another instance takes over; the older one ends without a reward. A request also
// ends without a reward when its ad is closed early or when it has not shown within
// `requestTimeout`; the bus then hears at once that rewarded ads are ready again.
class Rewarded : public engine::Component {
public:
    static constexpr float kReadyDelay = 10.0f;

    int rewardId = 0;                  // authored: this instance's reward number, distinct per instance
    std::string adUnitId;              // authored
    engine::UIEvent giveRewardAction;  // authored: what the reward grants
    engine::UIEvent noRewardAction;    // authored: this instance's request ended without a reward
    float requestTimeout = 0;          // authored: game seconds a request may wait for its ad; 0 waits on
    int retryAttempt = 0;              // consecutive failed loads
    int requestedRewardId = 0;         // the latest request heard on the bus

    // Asks for this component's ad (a player's tap, or a retry). Ignored while this
    // instance's ad is on screen.
    void LoadRewardedAd();

    // True from a request until its reward or its end without one.
    bool isRequesting() const { return requesting_; }
    bool isShowing() const { return showing_; }

    ~Rewarded() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GetRequestedRewardID(int i);
    // The ad service's rewarded callbacks.
    void AdLoaded(const std::string& unit, const engine::AdInfo& info);
    void AdLoadFailed(const std::string& unit, const engine::AdError& error);
    void AdDisplayed(const std::string& unit, const engine::AdInfo& info);
    void AdDisplayFailed(const std::string& unit, const engine::AdError& error);
    void AdHidden(const std::string& unit, const engine::AdInfo& info);
    void AdRewardReceived(const std::string& unit, const engine::AdReward& reward, const engine::AdInfo& info);

    engine::AdMediation& Ads();
    // This instance made the latest request and it is still open.
    bool OwnsCurrentRequest() const;
    void EndWithoutReward(bool announceReady);
    engine::Task DelayedReadyAction();
    engine::Task GiveUpAfter(float seconds, int firstAsk);

    // Every instance's requests are numbered in one sequence, so an instance that is
    // switched off (and so hears no more requests on the bus) still knows it was overtaken.
    static inline int latestRequest_ = 0;
    int request_ = 0;          // the number of this instance's latest ask
    int firstRequest_ = 0;     // the number of the first ask of the open request
    bool requesting_ = false;
    bool showing_ = false;
    engine::AdMediation* ads_ = nullptr;   // set while this instance hears the service's callbacks
    AdRetry retry_;
};
