// The whole factory scene, headless at the game's own 150 frames a second: what one
// frame costs when the factory stands idle (piles full, nobody working) and when it is
// busy (every worker hired and running the lines), and how many game seconds a wall
// second simulates.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/scene/factory/GameSceneBuilder.h"

namespace {

constexpr double kFrame = 1.0 / 150.0;

// range(0): game seconds to let piles fill and bodies settle first; range(1): the stored
// worker count level (0 idle, 4 every worker hired).
void BM_GameSceneFrame(benchmark::State& state)
{
    engine::Log::SetConsoleFallback(false);
    engine::Application app;
    engine::SettingsStore store(":memory:");
    engine::Prefs::Bind(&store);
    engine::Prefs::SetInt("StaffCountLevel", int(state.range(1)));
    Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
    engine::SceneCatalog::Build("GameScene2", app.scene());
    app.RunFor(double(state.range(0)), kFrame);
    for (auto _ : state) app.Frame(kFrame);
    state.counters["game s per wall s"] = benchmark::Counter(kFrame * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["live components"] = app.scene().liveComponentCount();
    if (auto* physics = app.findSystem<engine::PhysicsWorld>()) state.counters["trigger pairs"] = physics->scannedManifolds();
    app.Quit();
    engine::Prefs::Bind(nullptr);
    engine::SceneCatalog::Clear();
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"warmup", "workers"})
    ->Args({1, 0})
    ->Args({30, 0})
    ->Args({30, 4})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3);

}  // namespace
