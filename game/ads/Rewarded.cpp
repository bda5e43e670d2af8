#include "game/ads/Rewarded.h"

#include "engine/loop/Application.h"
#include "engine/services/AdMediation.h"
#include "game/core/GameEvents.h"

using General::GameEvents;

engine::AdMediation& Rewarded::Ads()
{
    return ads_ ? *ads_ : engine::Application::current().system<engine::AdMediation>();
}

void Rewarded::Start()
{
    // Heard from now until the component goes, whether it is on or off.
    ads_ = &engine::Application::current().system<engine::AdMediation>();
    engine::RewardedAdEvents& e = ads_->rewarded;
    e.onLoaded.Subscribe(this, &Rewarded::AdLoaded);
    e.onLoadFailed.Subscribe(this, &Rewarded::AdLoadFailed);
    e.onDisplayed.Subscribe(this, &Rewarded::AdDisplayed);
    e.onDisplayFailed.Subscribe(this, &Rewarded::AdDisplayFailed);
    e.onHidden.Subscribe(this, &Rewarded::AdHidden);
    e.onReceivedReward.Subscribe(this, &Rewarded::AdRewardReceived);
}

Rewarded::~Rewarded()
{
    // The service outlives the scene: leave it no handler on a component that is gone.
    if (!ads_) return;
    engine::RewardedAdEvents& e = ads_->rewarded;
    e.onLoaded.Unsubscribe(this, &Rewarded::AdLoaded);
    e.onLoadFailed.Unsubscribe(this, &Rewarded::AdLoadFailed);
    e.onDisplayed.Unsubscribe(this, &Rewarded::AdDisplayed);
    e.onDisplayFailed.Unsubscribe(this, &Rewarded::AdDisplayFailed);
    e.onHidden.Unsubscribe(this, &Rewarded::AdHidden);
    e.onReceivedReward.Unsubscribe(this, &Rewarded::AdRewardReceived);
}

void Rewarded::OnEnable() { GameEvents::onRewardedAdRequested.Subscribe(this, &Rewarded::GetRequestedRewardID); }
void Rewarded::OnDisable() { GameEvents::onRewardedAdRequested.Unsubscribe(this, &Rewarded::GetRequestedRewardID); }

bool Rewarded::OwnsCurrentRequest() const { return requesting_ && request_ == latestRequest_; }

void Rewarded::LoadRewardedAd()
{
    if (showing_) return;
    // A retry carries on the open request; anything else (a tap, or a tap after being
    // overtaken) starts a new one with its own clock.
    const bool fresh = !OwnsCurrentRequest();
    requesting_ = true;
    request_ = ++latestRequest_;
    if (fresh) {
        firstRequest_ = request_;
        if (requestTimeout > 0) GiveUpAfter(requestTimeout, request_);
    }
    GameEvents::RewardedAdRequested(rewardId);
    Ads().LoadRewardedAd(adUnitId);
}

void Rewarded::GetRequestedRewardID(int i)
{
    requestedRewardId = i;
    // Another instance asked: this one's ad will never be shown for it.
    if (i != rewardId && requesting_ && !showing_ && request_ != latestRequest_) EndWithoutReward(false);
}

void Rewarded::AdLoaded(const std::string& unit, const engine::AdInfo&)
{
    if (unit != adUnitId || !OwnsCurrentRequest() || showing_) return;
    retryAttempt = 0;
    Ads().ShowRewardedAd(unit);
}

void Rewarded::AdLoadFailed(const std::string& unit, const engine::AdError&)
{
    if (unit != adUnitId || !OwnsCurrentRequest()) return;
    ++retryAttempt;
    retry_.After(AdRetry::BackoffSeconds(retryAttempt), [this] {
        if (OwnsCurrentRequest()) LoadRewardedAd();
    });
}

void Rewarded::AdDisplayed(const std::string& unit, const engine::AdInfo&)
{
    if (unit == adUnitId && OwnsCurrentRequest()) showing_ = true;
}

void Rewarded::AdDisplayFailed(const std::string& unit, const engine::AdError& error)
{
    if (unit != adUnitId || !OwnsCurrentRequest()) return;
    if (error.code == engine::AdErrorCode::AnotherAdOnScreen) {
        retry_.WhenScreenFree(Ads(), [this] {
            if (OwnsCurrentRequest()) LoadRewardedAd();
        });
    } else {
        LoadRewardedAd();
    }
}

void Rewarded::AdRewardReceived(const std::string& unit, const engine::AdReward&, const engine::AdInfo&)
{
    // Paid to the instance whose ad was on screen, even if a newer request came meanwhile.
    if (unit != adUnitId || !showing_) return;
    showing_ = false;
    requesting_ = false;
    giveRewardAction.Invoke();
    DelayedReadyAction();
}

void Rewarded::AdHidden(const std::string& unit, const engine::AdInfo&)
{
    if (unit != adUnitId) return;
    if (showing_) {
        // Still showing at "hidden": the ad was closed before it paid.
        EndWithoutReward(true);
    } else if (OwnsCurrentRequest() && !retry_.pending()) {
        // Another instance's ad of this unit was on screen, and the service took this
        // request's show for that one: ask again now that the screen is free.
        LoadRewardedAd();
    }
}

void Rewarded::EndWithoutReward(bool announceReady)
{
    requesting_ = false;
    showing_ = false;
    noRewardAction.Invoke();
    if (announceReady) GameEvents::RewardedAdReady();
}

engine::Task Rewarded::DelayedReadyAction()
{
    co_await engine::Delay(kReadyDelay);
    GameEvents::RewardedAdReady();
}

engine::Task Rewarded::GiveUpAfter(float seconds, int firstAsk)
{
    // Counted from the request's first ask; its retries do not restart it.
    co_await engine::Delay(seconds);
    if (!requesting_ || showing_ || firstRequest_ != firstAsk) co_return;
    EndWithoutReward(OwnsCurrentRequest());
}
