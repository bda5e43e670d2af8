/*
 * Asks the application's social SDK for its state when the component wakes and hands it two static
 * callbacks, which need no instance because the time scale they keep is static too.
 */
#include "game/ads/SocialSdkInitializer.h"

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/services/SocialSdk.h"
#include "engine/time/Time.h"

namespace {
engine::SocialSdk& Sdk() { return engine::Application::current().system<engine::SocialSdk>(); }
}  // namespace

void SocialSdkInitializer::Awake()
{
    if (Sdk().isInitialized()) {
        Sdk().ActivateApp();
    } else {
        Sdk().Initialize(&SocialSdkInitializer::InitCallback, &SocialSdkInitializer::HideCallback);
    }
}

void SocialSdkInitializer::InitCallback()
{
    if (Sdk().isInitialized()) {
        Sdk().ActivateApp();
    } else {
        engine::Log::Info("Failed to initialise the social SDK");
    }
}

void SocialSdkInitializer::HideCallback(bool gameShown)
{
    if (!gameShown) {
        // Only the first hide stores the scale: a second one in a row would read the 0 set below
        // and lose, say, the 1 to bring back.
        if (!scaleBeforeHidden_) scaleBeforeHidden_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    } else if (scaleBeforeHidden_) {
        engine::Time::SetTimeScale(*scaleBeforeHidden_);
        scaleBeforeHidden_.reset();
    }
}
