/*
 * Simulates an ad provider in process: timed initialisation, loads that may fail, banners, and one
 * full-screen ad at a time. A full-screen ad goes through a slot per format and unit: Load marks
 * it loading, FinishLoad makes it ready or reports a failure, and Show uses it up and hands over
 * to the RunShow routine. That routine raises the display, reward and hidden events, while
 * onScreen_ is the state it shares with the click, close and query calls. Initialisation has to
 * finish before banners or loads are accepted.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/services/CallLater.h"
#include "engine/time/Time.h"

namespace engine {

void AdMediation::InitializeSdk()
{
    if (sdkKey_.empty()) {
        Log::Error("Ad mediation: InitializeSdk needs an SDK key first (SetSdkKey); ads stay off");
        return;
    }
    if (initialising_) return;
    if (initialised_) {
        // Raised for the whole event, so subscribers that heard the first initialisation hear this
        // one too.
        CallLater(0, [this] { onSdkInitialized.Raise(); });
        return;
    }
    initialising_ = true;
    CallLater(std::max(0.0, provider.initialiseSeconds), [this] {
        // Both flags are settled before the event, so a listener can create banners or load ads
        // straight from it.
        initialising_ = false;
        initialised_ = true;
        onSdkInitialized.Raise();
    });
}

void AdMediation::SceneUnloaded()
{
    initialising_ = false;
    // A slot left loading would make Load return early for good, since the callback that clears
    // the flag went with the scene.
    for (auto& [key, slot] : slots_) slot.loading = false;
    onScreen_.reset();
}

// [SECTION] Banners

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position)
{
    if (!initialised_) {
        Log::Error("Ad mediation: banner \"" + adUnitId + "\" asked for before the SDK was initialised; wait for onSdkInitialized");
        return;
    }
    auto it = std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.adUnitId == adUnitId; });
    if (it != banners_.end()) {
        // Creating a banner again only moves it; its colour and visibility stay.
        it->position = position;
        return;
    }
    banners_.push_back({adUnitId, position});
}

// The operation name serves only the log message. The pointer refers into banners_, so use it
// before another banner is created.
Banner* AdMediation::FindBanner(const std::string& adUnitId, const char* operation)
{
    for (Banner& b : banners_)
        if (b.adUnitId == adUnitId) return &b;
    Log::Error(std::string("Ad mediation: ") + operation + " for banner \"" + adUnitId + "\", which was never created");
    return nullptr;
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, const Vec4& colour)
{
    if (Banner* b = FindBanner(adUnitId, "SetBannerBackgroundColor")) b->backgroundColour = colour;
}

void AdMediation::ShowBanner(const std::string& adUnitId)
{
    if (Banner* b = FindBanner(adUnitId, "ShowBanner")) b->visible = true;
}

void AdMediation::HideBanner(const std::string& adUnitId)
{
    if (Banner* b = FindBanner(adUnitId, "HideBanner")) b->visible = false;
}

const Banner* AdMediation::banner(const std::string& adUnitId) const
{
    for (const Banner& b : banners_)
        if (b.adUnitId == adUnitId) return &b;
    return nullptr;
}

// [SECTION] Full-screen ads

void AdMediation::Load(AdFormat format, const std::string& adUnitId)
{
    if (!initialised_) {
        AdError error{AdErrorCode::NotInitialised, "The ad SDK is not initialised"};
        CallLater(0, [this, format, adUnitId, error] { EventsOf(format).onLoadFailed.Raise(adUnitId, error); });
        return;
    }
    // The key includes the format, so one unit id used for both formats has two independent slots.
    // First use creates an empty one.
    Slot& slot = slots_[{format, adUnitId}];
    if (slot.loading) return;
    if (slot.ready) {
        CallLater(0, [this, format, adUnitId] { EventsOf(format).onLoaded.Raise(adUnitId, InfoOf(format, adUnitId)); });
        return;
    }
    slot.loading = true;
    CallLater(std::max(0.0, provider.loadSeconds), [this, format, adUnitId] { FinishLoad(format, adUnitId); });
}

void AdMediation::FinishLoad(AdFormat format, const std::string& adUnitId)
{
    Slot& slot = slots_[{format, adUnitId}];
    // Cleared before either event, so a listener can ask for another load from inside
    // onLoadFailed.
    slot.loading = false;
    if (Roll(provider.loadFailureRate, forcedLoadFailures_)) {
        EventsOf(format).onLoadFailed.Raise(adUnitId, {AdErrorCode::NoFill, "No ad to show for \"" + adUnitId + "\""});
        return;
    }
    slot.ready = true;
    EventsOf(format).onLoaded.Raise(adUnitId, InfoOf(format, adUnitId));
}

bool AdMediation::IsReady(AdFormat format, const std::string& adUnitId) const
{
    // Looks up with find, so asking about an unknown unit adds no slot.
    auto it = slots_.find({format, adUnitId});
    return it != slots_.end() && it->second.ready;
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId)
{
    // Checked first, so a repeated request for the ad on screen is ignored and not reported as
    // AnotherAdOnScreen.
    if (onScreen_ && onScreen_->format == format && onScreen_->adUnitId == adUnitId) return;
    AdError error;
    auto slot = slots_.find({format, adUnitId});
    if (!initialised_) {
        error = {AdErrorCode::NotInitialised, "The ad SDK is not initialised"};
    } else if (onScreen_) {
        error = {AdErrorCode::AnotherAdOnScreen, "Another ad is on screen"};
    } else if (slot == slots_.end() || !slot->second.ready) {
        error = {AdErrorCode::NotReady, "No ad is loaded for \"" + adUnitId + "\""};
    } else {
        // Showing uses the loaded ad up, whether or not it manages to display.
        slot->second.ready = false;
        if (!Roll(provider.displayFailureRate, forcedDisplayFailures_)) {
            double seconds = format == AdFormat::Rewarded ? provider.rewardedSeconds : provider.interstitialSeconds;
            // Set before the routine starts, so a second Show is turned away even before
            // onDisplayed is raised. With 5 seconds to run at unscaled time 12, the ad ends at 17.
            onScreen_ = OnScreen{format, adUnitId, Time::unscaledTime() + std::max(0.0, seconds)};
            RunShow(format, adUnitId);
            return;
        }
        error = {AdErrorCode::DisplayFailed, "The ad for \"" + adUnitId + "\" failed to display"};
    }
    CallLater(0, [this, format, adUnitId, error] { EventsOf(format).onDisplayFailed.Raise(adUnitId, error); });
}

// Takes the unit id by value because the routine outlives the Show call whose reference it came
// from.
Task AdMediation::RunShow(AdFormat format, std::string adUnitId)
{
    co_await DelayUnscaled(0);
    const AdInfo info = InfoOf(format, adUnitId);
    AdEvents& events = EventsOf(format);
    events.onDisplayed.Raise(adUnitId, info);
    // Revenue is reported on display, so it arrives even if the player closes the ad too early for
    // the reward.
    if (format == AdFormat::Rewarded) rewarded.onRevenuePaid.Raise(adUnitId, info);

    co_await WaitUntil([this] { return onScreen_->closed || Time::unscaledTime() >= onScreen_->endsAt; });
    // The reward comes while the ad is still up; it closes before "hidden", so a
    // listener may show the next ad from there. Closing counts as watched once the
    // countdown has run out.
    const bool watched = Time::unscaledTime() >= onScreen_->endsAt;
    // An ad ending at 17 but closed at 15 skips the reward and still raises onHidden.
    if (format == AdFormat::Rewarded && watched) rewarded.onReceivedReward.Raise(adUnitId, provider.reward, info);
    onScreen_.reset();
    events.onHidden.Raise(adUnitId, info);
}

std::optional<ShownAd> AdMediation::shownAd() const
{
    if (!onScreen_) return std::nullopt;
    // Clamped because the countdown can already have passed while RunShow has yet to clear the ad.
    return ShownAd{onScreen_->adUnitId, onScreen_->format, std::max(0.0, onScreen_->endsAt - Time::unscaledTime())};
}

bool AdMediation::ClickShownAd()
{
    if (!onScreen_) return false;
    EventsOf(onScreen_->format).onClicked.Raise(onScreen_->adUnitId, InfoOf(onScreen_->format, onScreen_->adUnitId));
    return true;
}

bool AdMediation::CloseShownAd()
{
    if (!onScreen_) return false;
    // Only sets a flag; RunShow sees it in its wait and does the actual hiding, so the events keep
    // one order.
    onScreen_->closed = true;
    return true;
}

bool AdMediation::Roll(float rate, int& forced)
{
    // A forced failure draws no random number, so it leaves the seeded sequence where it was.
    if (forced > 0) {
        --forced;
        return true;
    }
    // 53 random bits as a fraction in [0, 1): the same draw on every standard library.
    double u = double(random_() >> 11) * 0x1.0p-53;
    // As u stays below 1, a rate of 1 fails every time and 0 never does; at 0.25 a draw of 0.2
    // fails and 0.25 passes.
    return u < std::clamp(double(rate), 0.0, 1.0);
}

AdEvents& AdMediation::EventsOf(AdFormat format)
{
    // Returns the part both formats share; the revenue and reward events have to be raised on
    // rewarded itself.
    return format == AdFormat::Rewarded ? static_cast<AdEvents&>(rewarded) : interstitial;
}

AdInfo AdMediation::InfoOf(AdFormat format, const std::string& adUnitId)
{
    return {adUnitId, format, "In-process placeholder", 0};
}

}  // namespace engine
