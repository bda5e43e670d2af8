// The factory drawn in a real window at 1280×720 (Mesa's software renderer where there
// is no GPU): frames per second of game work + drawing + the interface, with the game
// work and the drawing timed apart, at the start of a game and in the late game with
// every area open, every level bought and every worker hired. Needs a display (make
// bench runs it under Xvfb when there is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <epoxy/gl.h>
#include <imgui.h>

#include "app/OverviewCamera.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Screen.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/draw/ImGuiLayer.h"
#include "engine/window/Window.h"
#include "game/scene/assets/AreaAssets.h"
#include "game/scene/factory/BuildAreaOpening.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/scene/kit/Models.h"

namespace {

constexpr double kFrame = 1.0 / 150.0;
using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The process's processor time on every thread (the software rasteriser's too): on a shared
// machine a steadier measure of what a frame costs than the wall clock.
double ProcessSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// This thread's alone: what a step of the frame costs the game's thread, whatever else runs.
double ThreadSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// The pixels the interface's triangles cover, layers counted each time (a software
// rasteriser fills each again), its triangles and its draw calls.
struct InterfaceCount {
    double pixels = 0, triangles = 0, draws = 0;
};
InterfaceCount CountInterface(const ImDrawData* data)
{
    InterfaceCount count;
    double& area = count.pixels;
    for (int l = 0; data && l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (int i = 0; i + 2 < list->IdxBuffer.Size; i += 3) {
            const ImVec2 a = list->VtxBuffer[list->IdxBuffer[i]].pos, b = list->VtxBuffer[list->IdxBuffer[i + 1]].pos, c = list->VtxBuffer[list->IdxBuffer[i + 2]].pos;
            area += 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        count.triangles += list->IdxBuffer.Size / 3;
        count.draws += list->CmdBuffer.Size;
    }
    return count;
}

// What a player who bought everything leaves in the save.
void LateGame(const Scenes::GameSceneData& data)
{
    for (const Scenes::AreaOpening& a : data.areas.areas) {
        if (a.way == Scenes::AreaOpening::Way::ByCarCount) engine::Prefs::SetInt("OpeningArea" + std::to_string(a.openerID), 1);
        if (a.way == Scenes::AreaOpening::Way::Bought) engine::Prefs::SetInt("Area" + std::to_string(a.openerID) + "Opened", 1);
    }
    for (const Scenes::LineSpot& line : data.lines.lines) {
        const std::string area = std::to_string(line.areaID);
        engine::Prefs::SetInt("Area" + std::to_string(Scenes::DeskOpenerID(line.areaID)) + "Opened", 1);
        engine::Prefs::SetInt("CarLevel" + area, int(data.core.carLines[0].size()) - 1);
        engine::Prefs::SetInt("Grinder" + area + "Level", int(data.lines.grinderLevels.size()) - 1);
        engine::Prefs::SetInt("BoxLiftArea" + area, int(data.assembly.liftLevels.size()) - 1);
    }
    engine::Prefs::SetInt("StaffCountLevel", 4);
}

// range(0): 0 a new game, 1 the late game; range(1): 0 everything, 1 the scene alone,
// 2 the interface alone, 3 neither (what showing a frame costs on its own); range(2): 0 the follow view, 1 the overview (F2); range(3): 1 drawn
// from the models, as the game draws it, 0 from the plain shapes a game without its
// models falls back to (what the factory looked like before it had models).
void BM_WindowedFrame(benchmark::State& state)
{
    engine::Log::SetConsoleFallback(false);
    std::string error;
    // BENCH_W, BENCH_H: another window size; BENCH_SAMPLES: another multisampling (0: none).
    engine::WindowSettings settings{std::getenv("BENCH_W") ? std::atoi(std::getenv("BENCH_W")) : 1280,
                                    std::getenv("BENCH_H") ? std::atoi(std::getenv("BENCH_H")) : 720, false, "Scrapworks bench"};
    if (const char* samples = std::getenv("BENCH_SAMPLES")) settings.samples = std::atoi(samples);
    auto window = engine::Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    std::string fault;
    if (state.range(3) && !engine::ModelLibrary::Load(Scenes::DefaultAssetDir() + "/models", Scenes::Models::Names(), fault)) {
        state.SkipWithError(fault.c_str());
        return;
    }
    {
        engine::Application app;
        engine::SettingsStore store(":memory:");
        engine::Prefs::Bind(&store);
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::JsonNode tuning = Scenes::JsonNode::Load(file, file);
        Scenes::GameSceneData data = Scenes::ReadGameScene(tuning);
        if (state.range(0)) LateGame(data);
        Scenes::BuildGameScene(app.scene(), std::move(data));
        const int w = window->drawableWidth(), h = window->drawableHeight();
        engine::Screen::SetSize(w, h);
        app.RunFor(state.range(0) ? 30.0 : 2.0, kFrame);
        if (state.range(2)) {
            app::OverviewCamera::Set(app.scene(), true);
            app.RunFor(3.0, kFrame);   // the view's blend to the overview is over
        }

        engine::SceneRenderer renderer;
        // BENCH_SHADOWS: soft, sharp, projected or off instead of the renderer's own choice.
        if (const char* kind = std::getenv("BENCH_SHADOWS")) {
            const std::string k = kind;
            using Shadows = engine::SceneRenderer::Shadows;
            renderer.SetShadows(k == "soft" ? Shadows::Soft : k == "sharp" ? Shadows::Sharp : k == "off" ? Shadows::Off : Shadows::Projected);
        }
        // BENCH_SMOOTH=1: with the edge-smoothing filter.
        if (const char* smooth = std::getenv("BENCH_SMOOTH")) renderer.SetEdgeSmoothing(std::atoi(smooth) != 0);
        engine::ImGuiLayer imgui(*window, "");
        engine::CanvasPainter painter;
        double gameSeconds = 0, drawSeconds = 0, gameCpuSeconds = 0, interfaceBuildSeconds = 0;
        int keptFramesRedrawn = 0;   // frames that drew new pictures into the interface's texture
        InterfaceCount interface;
        const double processStart = ProcessSeconds();
        for (auto _ : state) {
            const auto start = Clock::now();
            const double gameStart = ThreadSeconds();
            app.Frame(kFrame);
            gameCpuSeconds += ThreadSeconds() - gameStart;
            const auto gameDone = Clock::now();
            engine::Camera* camera = engine::Camera::main();
            if (state.range(1) == 0 || state.range(1) == 1) renderer.Render(*camera, w, h);
            if (state.range(1) == 0 || state.range(1) == 2) {
                const double buildStart = ThreadSeconds();
                imgui.BeginFrame();
                const engine::CanvasPainter::Stats ui =
                    painter.Paint(app.scene(), camera, *imgui.background(), imgui.font(), float(h), 1.0f / window->pixelRatio());
                keptFramesRedrawn += ui.drawnIntoAtlas > 0;
                interfaceBuildSeconds += ThreadSeconds() - buildStart;
                imgui.EndFrame();
                interface = CountInterface(ImGui::GetDrawData());
            }
            window->Swap();
            glFinish();
            const auto end = Clock::now();
            gameSeconds += std::chrono::duration<double>(gameDone - start).count();
            drawSeconds += std::chrono::duration<double>(end - gameDone).count();
        }
        const double n = double(state.iterations());
        state.counters["cpu ms"] = (ProcessSeconds() - processStart) / n * 1000.0;
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["game ms"] = gameSeconds / n * 1000.0;
        state.counters["draw ms"] = drawSeconds / n * 1000.0;
        // The game's step and the interface's layout and draw lists, in the game thread's own
        // processor time (the rasteriser's threads may take the core meanwhile).
        state.counters["game cpu ms"] = gameCpuSeconds / n * 1000.0;
        state.counters["ui build cpu ms"] = interfaceBuildSeconds / n * 1000.0;
        state.counters["ui texture redrawn %"] = 100.0 * keptFramesRedrawn / n;
        state.counters["triangles"] = renderer.stats().triangles;
        state.counters["closed"] = renderer.stats().closedTriangles;
        state.counters["draws"] = renderer.stats().drawCalls;
        state.counters["instances"] = renderer.stats().instances;
        state.counters["interface px"] = interface.pixels;
        state.counters["interface tris"] = interface.triangles;
        state.counters["interface draws"] = interface.draws;
        app.Quit();
        engine::Prefs::Bind(nullptr);
    }
    engine::SceneCatalog::Clear();
    engine::ModelLibrary::Clear();
}
BENCHMARK(BM_WindowedFrame)
    ->ArgNames({"late", "part", "overview", "models"})
    ->Args({0, 0, 0, 1})
    ->Args({0, 0, 0, 0})
    ->Args({1, 0, 0, 1})
    ->Args({1, 0, 0, 0})
    ->Args({1, 1, 0, 1})
    ->Args({1, 1, 0, 0})
    ->Args({1, 2, 0, 1})
    ->Args({1, 3, 0, 1})
    ->Args({1, 0, 1, 1})
    ->Args({1, 0, 1, 0})
    ->Args({1, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4)
    ->UseRealTime();

}  // namespace
