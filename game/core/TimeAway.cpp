#include "game/core/TimeAway.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/store/SavePoint.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/GeneralCanvas.h"

namespace General {

namespace {
// A stored time that is not a plain count of seconds reads as none.
bool ParseStamp(const std::string& text, std::int64_t& out)
{
    if (text.empty() || text.size() > 18) return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}
}  // namespace

int TimeAway::Made::cars() const
{
    int total = 0;
    for (const auto& [line, count] : carsPerLine) total += count;
    return total;
}

std::int64_t TimeAway::Now()
{
    if (wallClock) return wallClock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string TimeAway::Clock(double seconds)
{
    long long s = std::max(0LL, (long long)(seconds + 0.5));
    char text[48];
    // A day or more away reads in days: "3 days 1:59:59", not "73:59:59".
    if (s >= 86400) {
        const long long days = s / 86400;
        std::snprintf(text, sizeof text, "%lld %s %lld:%02lld:%02lld", days, days == 1 ? "day" : "days", s / 3600 % 24, s / 60 % 60, s % 60);
    } else if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

std::string TimeAway::Describe(const Made& made, double simulatedSeconds, double wholeAwaySeconds)
{
    std::string text = "While you were away (" + Clock(simulatedSeconds) + ")\n";
    if (wholeAwaySeconds > simulatedSeconds)
        text += "You were away " + Clock(wholeAwaySeconds) + "; the factory runs for at most " + Clock(simulatedSeconds) + " of it\n";
    // In the money counter's own short form.
    const int money = int(std::clamp<long long>(made.money, 0, INT_MAX));
    text += "Money made: " + Ui::GeneralCanvas::ReturnCurrencyFormat(money) + "\n";
    if (made.carsPerLine.empty()) text += "Cars made: none\n";
    for (const auto& [line, count] : made.carsPerLine)
        text += "Line " + std::to_string(line + 1) + ": " + std::to_string(count) + (count == 1 ? " car\n" : " cars\n");
    return text;
}

void TimeAway::OnEnable()
{
    GameEvents::onCarCompleted.Subscribe(this, &TimeAway::CarCompleted);
    GameEvents::onPourMoney.Subscribe(this, &TimeAway::MoneyPoured);
    if (catchingUp_) engine::Application::current().SetFastForward(true);
}

void TimeAway::OnDisable()
{
    GameEvents::onCarCompleted.Unsubscribe(this, &TimeAway::CarCompleted);
    GameEvents::onPourMoney.Unsubscribe(this, &TimeAway::MoneyPoured);
    // The last write of a session: a quit in the middle of a catch-up keeps what has
    // not run yet for the next start.
    if (started_) Stamp(catchingUp_ ? startStamp_ + std::int64_t(simulated_) : PlayedStamp());
    if (catchingUp_) engine::Application::current().SetFastForward(false);
}

void TimeAway::Start()
{
    started_ = true;
    if (progressPanel) progressPanel->SetActive(false);
    if (summaryPanel) summaryPanel->SetActive(false);
    if (summaryButton) summaryButton->onClick.AddListener([this] { CloseSummary(); });

    const std::int64_t now = Now();
    std::int64_t last = 0;
    // An older save (or a tool) may hold the stamp as a number rather than as text.
    const bool number = engine::Prefs::KindOf(kStoredKey) == engine::StoredKind::Int;
    const std::string stored = number ? std::to_string(engine::Prefs::GetInt(kStoredKey)) : engine::Prefs::GetString(kStoredKey);
    const bool known = ParseStamp(stored, last);
    if (!stored.empty() && !known) engine::Log::Info("time away: the stored '" + std::string(kStoredKey) + "' ('" + stored + "') is not a time; nothing to catch up");
    double away = known ? double(now - last) : 0;
    wholeAway_ = std::max(0.0, away);
    if (away < 0) {
        engine::Log::Info("time away: the clock is " + std::to_string(-(now - last)) +
                          " s behind the save's last write; nothing to catch up");
        away = 0;
    }
    if (away > maxSeconds) {
        engine::Log::Info("time away: " + std::to_string(now - last) + " s away; simulating the longest allowed, " +
                          std::to_string(std::int64_t(maxSeconds)) + " s");
        away = maxSeconds;
    }
    if (!enabled || away < minSeconds || maxSeconds <= 0) {
        Stamp(now);
        return;
    }
    away_ = away;
    startStamp_ = now - std::int64_t(away);
    // However the frames are paced, the catch-up ends: a frozen clock (time scale 0) must
    // not hold it for ever.
    frameLimit_ = (long long)(away * 300) + 1000;
    catchingUp_ = true;
    engine::Log::Info("time away: catching up " + Clock(away) + " (" + std::to_string(std::int64_t(away)) + " s)");
    if (DataContainer::dataContainer) DataContainer::dataContainer->OpenCloseJoystick(false);
    engine::Application::current().SetFastForward(true);
    if (progressPanel) progressPanel->SetActive(true);
    ShowProgress();
}

void TimeAway::Update()
{
    if (!catchingUp_) {
        if (summaryPanel && summaryPanel->activeSelf() && engine::Input::GetKeyDown(engine::Key::Escape)) CloseSummary();
        sinceStamp_ += engine::Time::unscaledDeltaTime();
        if (sinceStamp_ >= stampSeconds) Stamp(PlayedStamp());
        return;
    }
    simulated_ = std::min(away_, simulated_ + engine::Time::deltaTimeAsDouble());
    ++frames_;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        Finish("skipped");
        return;
    }
    if (simulated_ + 1e-6 >= away_) {
        Finish("done");
        return;
    }
    if (frames_ >= frameLimit_) {
        engine::Log::Info("time away: game time stood still for too long; ending the catch-up");
        Finish("stopped");
        return;
    }
    // Each simulated second, so a quit in the middle loses nothing already simulated.
    if (const std::int64_t reached = startStamp_ + std::int64_t(simulated_); reached != lastStamp_) Stamp(reached);
    ShowProgress();
}

void TimeAway::ShowProgress()
{
    if (progressBar) progressBar->SetFillAmount(away_ > 0 ? float(simulated_ / away_) : 1.0f);
    // The text shows whole seconds: written again only when one has passed.
    const long long shown = std::llround(simulated_);
    if (progressText && shown != shownSeconds_) {
        shownSeconds_ = shown;
        progressText->text = "Catching up " + Clock(simulated_) + " of " + Clock(away_) + " away - Esc skips";
    }
}

void TimeAway::Skip()
{
    if (catchingUp_) Finish("skipped");
}

void TimeAway::Finish(const std::string& how)
{
    catchingUp_ = false;
    engine::Application::current().SetFastForward(false);
    if (DataContainer::dataContainer) DataContainer::dataContainer->OpenCloseJoystick(true);
    Stamp(Now());
    // What the time away made (money on the floors, cars, levels) is in the file before
    // the player sees the summary.
    engine::SavePoint::Reach();
    if (progressPanel) progressPanel->SetActive(false);
    std::string lines;
    for (const auto& [line, count] : made_.carsPerLine) lines += ", line " + std::to_string(line) + ": " + std::to_string(count);
    engine::Log::Info("time away: " + how + " after " + std::to_string(std::llround(simulated_)) + " of " +
                      std::to_string(std::llround(away_)) + " s in " + std::to_string(frames_) + " frames; money " + std::to_string(made_.money) + ", cars " +
                      std::to_string(made_.cars()) + lines);
    if (summaryText) summaryText->text = Describe(made_, simulated_, wholeAway_ > away_ + 0.5 ? wholeAway_ : 0);
    // A short time away that made nothing is not worth a panel to close.
    if (summaryPanel && (made_.cars() > 0 || made_.money > 0)) summaryPanel->SetActive(true);
}

void TimeAway::CloseSummary()
{
    if (summaryPanel) summaryPanel->SetActive(false);
}

void TimeAway::CarCompleted(int areaID, Area::CarController*)
{
    if (catchingUp_) ++made_.carsPerLine[areaID];
}

void TimeAway::MoneyPoured(int, int price)
{
    if (catchingUp_) made_.money += price;
}

std::int64_t TimeAway::PlayedStamp() const
{
    const std::int64_t now = Now();
    // The clock set back while playing: the last stamp and the time played since, so the
    // next start counts no day away that was never away.
    return now < lastStamp_ ? lastStamp_ + std::int64_t(sinceStamp_) : now;
}

void TimeAway::Stamp(std::int64_t seconds)
{
    sinceStamp_ = 0;
    lastStamp_ = seconds;
    engine::Prefs::SetString(kStoredKey, std::to_string(seconds));
}

}  // namespace General
