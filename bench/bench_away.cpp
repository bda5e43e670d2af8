// Time away caught up in the late game, as `scrapworks --headless --catch-up` runs it: the
// late-game save left for range(0) game seconds, then the factory built and the headless
// runner to the end of the catch-up, on one core. Reports game seconds caught up per wall
// second, start-up included (the goal: an hour in 15 s, 240x), and the frames it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/core/TimeAway.h"
#include "tests/support/HeadlessPlay.h"
#include "tests/support/LateGameSave.h"
#include "tests/support/StoreFiles.h"

namespace {

void BM_LateGameTimeAway(benchmark::State& state)
{
    const std::int64_t away = state.range(0);
    General::TimeAway::enabled = true;
    testing_support::TempFolder folder;
    double caughtUp = 0, wall = 0;
    int frames = 0, runs = 0;
    for (auto _ : state) {
        const std::string save = folder.File("save-" + std::to_string(++runs) + ".db");   // a fresh late save each run
        {
            engine::SettingsStore store(save);
            testing_support::StoreLateGame(store);
            // The headless play's clock reads 1'800'000'000.
            store.SetString(General::TimeAway::kStoredKey, std::to_string(1'800'000'000 - away));
            store.Close();
        }
        const auto started = std::chrono::steady_clock::now();
        // A moment of play after the catch-up, which the caught-up frames do not count against.
        const testing_support::PlayResult run = testing_support::PlayHeadless(save, 0.01, 1);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        caughtUp += run.gameSeconds;
        frames = run.frames;
    }
    state.counters["x_real_time"] = wall > 0 ? caughtUp / wall : 0;
    state.counters["frames"] = frames;
}
// Ten minutes away, three times (2-3 s each), and the hour of the goal once.
BENCHMARK(BM_LateGameTimeAway)->Arg(600)->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_LateGameTimeAway)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
