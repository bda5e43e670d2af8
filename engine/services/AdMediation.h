#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/systems/System.h"
#include "engine/tasks/Task.h"

namespace engine {

enum class AdFormat { Rewarded, Interstitial };

// What the mediation reports about one ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    std::string networkName;
    double revenue = 0;
};

enum class AdErrorCode { NotInitialised, NoFill, NotReady, AnotherAdOnScreen, DisplayFailed };

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The callbacks one ad format raises. They are global: every subscriber hears every
// ad unit of the format and tells them apart by the unit passed first.
struct AdEvents {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, const AdError&> onLoadFailed;
    Event<const std::string&, const AdInfo&> onDisplayed;
    Event<const std::string&, const AdError&> onDisplayFailed;
    Event<const std::string&, const AdInfo&> onClicked;
    Event<const std::string&, const AdInfo&> onHidden;
};

struct RewardedAdEvents : AdEvents {
    Event<const std::string&, const AdInfo&> onRevenuePaid;
    Event<const std::string&, const AdReward&, const AdInfo&> onReceivedReward;
};

enum class BannerPosition { TopCenter, BottomCenter };

// A banner the renderer draws while it is visible.
struct Banner {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    Vec4 backgroundColour{0, 0, 0, 0};
    bool visible = false;
};

// The full-screen ad on screen, which the renderer draws as a placeholder with its
// countdown.
struct ShownAd {
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    double secondsLeft = 0;   // of the countdown; a rewarded ad pays once it reaches 0
};

// How the in-process provider behaves. Every wait runs on unscaled time, so ads load
// and play while the game is paused. Rates are chances from 0 to 1.
struct AdProviderSettings {
    double initialiseSeconds = 0.5;
    double loadSeconds = 1.0;
    double rewardedSeconds = 5.0;
    double interstitialSeconds = 3.0;
    float loadFailureRate = 0;
    float displayFailureRate = 0;
    AdReward reward{"Reward", 1};
};

// The ad-mediation service with its in-process provider: banners, rewarded ads and
// interstitials by ad unit. It answers the game's calls through global callbacks raised
// from the frame's routine step, never from inside the call that caused them.
// Reach it through Systems::current().get<AdMediation>().
//
// One full-screen ad is on screen at a time: it counts down, a rewarded ad then
// grants its reward, and the ad closes (hidden). Showing a unit that has no loaded
// ad, or while another unit's ad is on screen, fails to display; asking again for the
// ad already on screen changes nothing, so several listeners that all answer the same
// "loaded" by showing it see one ad. Loading a unit that is loading waits for that
// load; loading a unit that holds a loaded ad reports it loaded again.
class AdMediation : public System {
public:
    Order order() const override { return Order::Services; }
    Event<> onSdkInitialized;
    RewardedAdEvents rewarded;
    AdEvents interstitial;
    AdProviderSettings provider;

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    const std::string& userId() const { return userId_; }
    // Needs the SDK key; raises onSdkInitialized once the provider is up (again for a
    // later call, so a late caller hears it too).
    void InitializeSdk();
    bool isInitialized() const { return initialised_; }

    // Banners need an initialised SDK; a call for a unit with no banner is logged.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, const Vec4& colour);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    const Banner* banner(const std::string& adUnitId) const;
    const std::vector<Banner>& banners() const { return banners_; }

    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(AdFormat::Interstitial, adUnitId); }

    std::optional<ShownAd> shownAd() const;
    // The player tapping the ad on screen; false when none is shown.
    bool ClickShownAd();
    // The player closing the ad on screen: it hides in this frame's routine step, and a
    // rewarded ad closed before its countdown ends grants nothing. False when none is shown.
    bool CloseShownAd();

    // The provider's own random source, apart from the game's, so failures can be
    // replayed without changing the game's run.
    void SeedRandom(std::uint64_t seed) { random_.seed(seed); }
    // The next `count` loads (or displays) fail whatever the rates say.
    void FailNextLoads(int count) { forcedLoadFailures_ = count; }
    void FailNextDisplays(int count) { forcedDisplayFailures_ = count; }

    // A scene swap drops every routine, the provider's too: what was under way (coming up,
    // loads, the ad on screen) is dropped with it, so the next scene can ask again.
    // Loaded ads and banners stay.
    void SceneUnloaded() override;

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
    };
    using SlotKey = std::pair<AdFormat, std::string>;

    void Load(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    Task RunShow(AdFormat format, std::string adUnitId);
    bool Roll(float rate, int& forced);
    AdEvents& EventsOf(AdFormat format);
    static AdInfo InfoOf(AdFormat format, const std::string& adUnitId);
    Banner* FindBanner(const std::string& adUnitId, const char* operation);

    std::string sdkKey_;
    std::string userId_;
    bool initialising_ = false;
    bool initialised_ = false;
    std::vector<Banner> banners_;
    std::map<SlotKey, Slot> slots_;
    struct OnScreen {
        AdFormat format;
        std::string adUnitId;
        double endsAt;
        bool closed = false;
    };
    std::optional<OnScreen> onScreen_;
    std::mt19937_64 random_{1};
    int forcedLoadFailures_ = 0;
    int forcedDisplayFailures_ = 0;
};

}  // namespace engine
