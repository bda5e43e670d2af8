// The whole factory scene, headless: what one frame of the game costs, and how many
// game seconds a wall second simulates.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/scene/GameSceneBuilder.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state)
{
    engine::Log::SetConsoleFallback(false);
    engine::Application app;
    engine::SettingsStore store(":memory:");
    engine::Prefs::Bind(&store);
    Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
    engine::SceneCatalog::Build("GameScene2", app.scene());
    app.RunFor(double(state.range(0)));   // let piles fill and bodies settle first
    for (auto _ : state) app.Frame(0.02);
    state.counters["game s per wall s"] =
        benchmark::Counter(0.02 * double(state.iterations()), benchmark::Counter::kIsRate);
    app.Quit();
    engine::Prefs::Bind(nullptr);
    engine::SceneCatalog::Clear();
}
BENCHMARK(BM_GameSceneFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
