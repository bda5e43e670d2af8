#include "app/HeadlessRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

#include "app/FrameTape.h"
#include "app/RunPlot.h"
#include "app/RunRecorder.h"
#include "app/RunReport.h"
#include "app/UndrawnFrames.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"

namespace app {

namespace {
// The game sets its target frame rate when its scene starts, after the first frame has
// begun; that first frame takes the same rate.
constexpr int kGameFrameRate = 150;
constexpr double kProgressInterval = 0.1;   // wall seconds between two redraws of the bar

double WallNow()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::string Lines(const RunRecorder& recorder)
{
    std::string text;
    for (const auto& [line, count] : recorder.carsPerLine())
        text += (text.empty() ? "" : " ") + std::to_string(line) + ":" + std::to_string(count);
    return text.empty() ? "none" : text;
}
}  // namespace

HeadlessRun::HeadlessRun(engine::Application& application, engine::SettingsStore& store, Settings settings)
    : application_(application), store_(store), settings_(std::move(settings)), terminal_(isatty(STDOUT_FILENO) == 1)
{
}

HeadlessRun::~HeadlessRun() = default;

double HeadlessRun::FrameSeconds(std::optional<int> frameRate)
{
    if (frameRate && *frameRate > 0) return 1.0 / double(*frameRate);
    const int target = engine::Time::targetFrameRate();
    return 1.0 / double(target > 0 ? target : kGameFrameRate);
}

int HeadlessRun::Run(const volatile std::sig_atomic_t& stop)
{
    recorder_ = std::make_unique<RunRecorder>(store_);
    RunRecorder& recorder = *recorder_;
    // A scene loads whole within one frame: spread over frames by the wall clock, as a
    // window does, the factory would start at a game time that depends on how busy the
    // machine is, and the same seed and save would play another game.
    const double budget = engine::SceneCatalog::loadBudgetSeconds;
    engine::SceneCatalog::loadBudgetSeconds = std::numeric_limits<double>::infinity();
    // Nothing is drawn: the figures' and machines' poses and the effects' particles would
    // be worked out for no one.
    const UndrawnFrames undrawn;
    const double started = WallNow();
    double caughtUp = 0;   // game time spent catching up on time away does not count against --seconds
    while (!stop && !application_.quitRequested()) {
        if (settings_.seconds && engine::Time::timeAsDouble() - caughtUp + 1e-7 >= *settings_.seconds) break;
        const bool catchingUp = application_.fastForward();
        const double gameBefore = engine::Time::timeAsDouble();
        const double before = WallNow();
        // A catch-up runs the game's own catch-up frames, as in a window, whatever --frame-rate says.
        const double frame = catchingUp ? engine::Application::fastForwardFrameSeconds() : FrameSeconds(settings_.frameRate);
        if (settings_.tape) {
            if (!settings_.tape->Step(frame)) break;
        } else {
            application_.Frame(frame);
        }
        const double after = WallNow();
        if (catchingUp) caughtUp += engine::Time::timeAsDouble() - gameBefore;
        recorder.AfterFrame(engine::Time::timeAsDouble(), after - before);
        if (terminal_ && after >= nextProgress_) ShowProgress(recorder, after - started, false);
    }
    const double wall = WallNow() - started;
    engine::Log::Info("quit after " + std::to_string(engine::Time::frameCount()) + " frames, " +
                      std::to_string(engine::Time::timeAsDouble()) + " game seconds");
    engine::SceneCatalog::loadBudgetSeconds = budget;
    application_.Quit();   // as a player quitting: everything switched off and saved
    store_.Flush();
    recorder.Finish(engine::Time::timeAsDouble());
    if (terminal_) ShowProgress(recorder, wall, true);
    PrintSummary(recorder, wall);

    int status = settings_.tape ? settings_.tape->Close(recorder.Digest()) : 0;
    std::string error;
    if (!settings_.reportPath.empty() && !RunReport::Write(recorder, {engine::Time::timeAsDouble(), wall}, settings_.reportPath, error)) {
        std::fprintf(stderr, "scrapworks: cannot write the report '%s': %s\n", settings_.reportPath.c_str(), error.c_str());
        status = 1;
    }
    if (!settings_.plotPath.empty() && !RunPlot::Write(recorder, engine::Time::timeAsDouble(), settings_.plotPath, error)) {
        std::fprintf(stderr, "scrapworks: cannot write the plot '%s': %s\n", settings_.plotPath.c_str(), error.c_str());
        status = 1;
    }
    return status;
}

void HeadlessRun::ShowProgress(const RunRecorder& recorder, double wallSeconds, bool last)
{
    nextProgress_ = wallSeconds + kProgressInterval;
    const double now = engine::Time::timeAsDouble();
    std::string bar;
    if (settings_.seconds && *settings_.seconds > 0) {
        const int width = 24;
        const int filled = int(double(width) * std::min(1.0, now / *settings_.seconds));
        bar = "[" + std::string(size_t(filled), '#') + std::string(size_t(width - filled), '.') + "] ";
    }
    std::printf("\r\033[K%s%.0f s  money %lld  cars %d  areas %d  (%.0fx)%s", bar.c_str(), now, recorder.money(), recorder.carsSold(),
                recorder.areasOpen(), wallSeconds > 0 ? now / wallSeconds : 0.0, last ? "\n" : "");
    std::fflush(stdout);
}

void HeadlessRun::PrintSummary(const RunRecorder& recorder, double wallSeconds) const
{
    const double now = engine::Time::timeAsDouble();
    std::printf("scrapworks: %.1f game seconds in %.2f wall seconds (%.0fx real time), %zu frames\n", now, wallSeconds,
                wallSeconds > 0 ? now / wallSeconds : 0.0, recorder.frameCount());
    std::printf("  money %lld (earned %lld, spent %lld); cars sold %d (per line %s); areas open %d; milestones %zu\n",
                recorder.money(), recorder.moneyEarned(), recorder.moneySpent(), recorder.carsSold(), Lines(recorder).c_str(),
                recorder.areasOpen(), recorder.milestones().size());
    std::printf("  frame cost p50 %.1f us, p99 %.1f us, max %.1f us\n", recorder.FrameCostPercentile(0.5) * 1e6,
                recorder.FrameCostPercentile(0.99) * 1e6, recorder.FrameCostMax() * 1e6);
    if (const auto& f = recorder.footprints(); !f.empty())
        std::printf("  scene objects %zu at %.0f s, %zu at %.0f s; resident memory %ld KiB, %ld KiB\n", f.front().objects,
                    f.front().time, f.back().objects, f.back().time, f.front().residentKiB, f.back().residentKiB);
    std::printf("digest %s\n", recorder.Digest().c_str());
    std::fflush(stdout);
}

}  // namespace app
