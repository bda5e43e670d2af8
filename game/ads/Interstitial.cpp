/*
 * Update's clock requests an ad, AdLoaded shows it, and the failure handlers request another.
 * Callbacks arrive for other ad units too, so each handler first compares the unit with adUnitId.
 * Requests made after a failure leave `timer` alone, so the regular clock runs on beside them.
 */
#include "game/ads/Interstitial.h"

#include "engine/loop/Application.h"
#include "engine/services/AdMediation.h"
#include "engine/time/Time.h"

void Interstitial::Start()
{
    ads_ = &engine::Application::current().system<engine::AdMediation>();
    ads_->interstitial.onLoaded.Subscribe(this, &Interstitial::AdLoaded);
    ads_->interstitial.onLoadFailed.Subscribe(this, &Interstitial::AdLoadFailed);
    ads_->interstitial.onDisplayFailed.Subscribe(this, &Interstitial::AdDisplayFailed);
}

Interstitial::~Interstitial()
{
    // The service outlives the scene: leave it no handler on a component that is gone.
    if (!ads_) return;
    ads_->interstitial.onLoaded.Unsubscribe(this, &Interstitial::AdLoaded);
    ads_->interstitial.onLoadFailed.Unsubscribe(this, &Interstitial::AdLoadFailed);
    ads_->interstitial.onDisplayFailed.Unsubscribe(this, &Interstitial::AdDisplayFailed);
}

void Interstitial::Update()
{
    timer += engine::Time::deltaTime();
    // With a start time of 30 and a wait of 60, requests go out just after 30 s and 90 s of play.
    if (timer > interstitialStartTime && !canShowAd) {
        canShowAd = true;
        LoadInterstitial();
        timer = 0;
    }
    if (timer > interstitialWaitTimer && canShowAd) {
        LoadInterstitial();
        timer = 0;
    }
}

void Interstitial::LoadInterstitial()
{
    if (ads_) ads_->LoadInterstitial(adUnitId);
}

void Interstitial::AdLoaded(const std::string& unit, const engine::AdInfo&)
{
    if (unit != adUnitId) return;
    retryAttempt = 0;
    ads_->ShowInterstitial(unit);
}

void Interstitial::AdLoadFailed(const std::string& unit, const engine::AdError&)
{
    if (unit != adUnitId) return;
    ++retryAttempt;
    // The count is raised first, so the first failure waits 2 s and the second 4 s.
    retry_.After(AdRetry::BackoffSeconds(retryAttempt), [this] { LoadInterstitial(); });
}

void Interstitial::AdDisplayFailed(const std::string& unit, const engine::AdError& error)
{
    if (unit != adUnitId) return;
    if (error.code == engine::AdErrorCode::AnotherAdOnScreen) {
        retry_.WhenScreenFree(*ads_, [this] { LoadInterstitial(); });
    } else {
        LoadInterstitial();
    }
}
