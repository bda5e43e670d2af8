/*
 * Subscribes to the mediation service before initialising it, so the ready callback cannot be
 * missed, and creates, colours and shows the banner only from that callback.
 */
#include "game/ads/ADS.h"

#include "engine/loop/Application.h"
#include "engine/services/AdMediation.h"

void ADS::Start()
{
    ads_ = &engine::Application::current().system<engine::AdMediation>();
    ads_->onSdkInitialized.Subscribe(this, &ADS::SdkInitialized);
    ads_->SetSdkKey(sdkKey);
    ads_->SetUserId("USER_ID");
    ads_->InitializeSdk();
}

ADS::~ADS()
{
    // ads_ is null if Start never ran.
    if (ads_) ads_->onSdkInitialized.Unsubscribe(this, &ADS::SdkInitialized);
}

void ADS::SdkInitialized()
{
    ads_->CreateBanner(bannerAdUnitId, engine::BannerPosition::BottomCenter);
    ads_->SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 1});
    ads_->ShowBanner(bannerAdUnitId);
}
