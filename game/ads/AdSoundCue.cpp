/*
 * Plays a sound when a rewarded or interstitial ad is displayed and another when it is hidden,
 * through one pair of handlers subscribed to both formats. The handlers ignore the ad unit, so
 * every unit of those formats is heard.
 */
#include "game/ads/AdSoundCue.h"

#include "engine/loop/Application.h"
#include "engine/services/AdMediation.h"
#include "game/core/SoundManager.h"

void AdSoundCue::Start()
{
    ads_ = &engine::Application::current().system<engine::AdMediation>();
    for (engine::AdEvents* format : {static_cast<engine::AdEvents*>(&ads_->rewarded), &ads_->interstitial}) {
        format->onDisplayed.Subscribe(this, &AdSoundCue::AdShown);
        format->onHidden.Subscribe(this, &AdSoundCue::AdGone);
    }
}

AdSoundCue::~AdSoundCue()
{
    // The service outlives the scene: leave it no handler on a component that is gone.
    if (!ads_) return;
    // The braced list needs a single pointer type, hence the cast to the base AdEvents; the pairs
    // must match those in Start.
    for (engine::AdEvents* format : {static_cast<engine::AdEvents*>(&ads_->rewarded), &ads_->interstitial}) {
        format->onDisplayed.Unsubscribe(this, &AdSoundCue::AdShown);
        format->onHidden.Unsubscribe(this, &AdSoundCue::AdGone);
    }
}

void AdSoundCue::AdShown(const std::string&, const engine::AdInfo&) { General::SoundManager::SoundPlay(General::SoundType::AdStartSound); }

void AdSoundCue::AdGone(const std::string&, const engine::AdInfo&) { General::SoundManager::SoundPlay(General::SoundType::AdEndSound); }
