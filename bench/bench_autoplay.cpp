// The late-game factory played by the autopilot: every area open, every level bought,
// every worker hired, piles full and customers in every line, stepped headless at the
// game's 1/150 s frames on one core. Reports game seconds per wall second and the frame
// cost's percentiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/UndrawnFrames.h"
#include "autopilot/Autopilot.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/math/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameEvents.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/utils/BriskPoolManager.h"
#include "tests/support/LateGameSave.h"

namespace {

constexpr double kFrame = 1.0 / 150;

void BM_LateGameAutoplayFrame(benchmark::State& state)
{
    engine::Log::SetConsoleFallback(false);
    engine::Random::Seed(1);
    const app::UndrawnFrames undrawn;   // as a headless run: nothing is drawn
    {
        engine::Application app;
        engine::SettingsStore store(":memory:");
        testing_support::StoreLateGame(store);
        engine::Prefs::Bind(&store);
        Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
        engine::SceneCatalog::Build("GameScene2", app.scene());
        app.system<autopilot::Autopilot>();
        app.RunFor(double(state.range(0)), kFrame);   // workers hired, piles full, customers queued

        std::vector<double> costs;
        using Clock = std::chrono::steady_clock;
        for (auto _ : state) {
            const auto before = Clock::now();
            app.Frame(kFrame);
            costs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        }
        std::sort(costs.begin(), costs.end());
        auto at = [&](double q) { return costs.empty() ? 0.0 : costs[std::min(costs.size() - 1, size_t(q * double(costs.size() - 1)))]; };
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = costs.empty() ? 0.0 : costs.back();
        state.counters["x_real_time"] = benchmark::Counter(kFrame * double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["cores"] = double(std::thread::hardware_concurrency());
        app.Quit();
        engine::Prefs::Bind(nullptr);
    }
    engine::SceneCatalog::Clear();
    General::GameEvents::Clear();
    General::WalletManager::Clear();
    Tutorial::IndicatorManager::Clear();
    PellanUtils::Pooling::BriskPoolManager::Reset();
}
// A minute of warm-up, then at least 60 game seconds of frames.
BENCHMARK(BM_LateGameAutoplayFrame)->Arg(60)->Iterations(9000)->Unit(benchmark::kMicrosecond);

}  // namespace
