// Per-frame cost of the things that move for show: carts on paths, animators with
// procedural clips, and particle bursts.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/loop/Application.h"
#include "engine/path/PathCart.h"

namespace {

// Times a path length rebuild and whole frames full of carts, animators or particle effects. The
// path benchmarks share this helper, which hangs a SmoothPath on an object in the given
// application's scene, so the returned reference is good only while that application lives. The
// frame benchmarks follow one pattern: fill the scene, run untimed frames to get past start-up,
// then time steps of 0.02 s.
engine::SmoothPath& MakePath(engine::Application& app, int points)
{
    auto& path = app.scene().CreateObject("Path").AddComponent<engine::SmoothPath>();
    // x grows by one per point, so no two waypoints coincide, while z cycles 0, 1, 2. Point 4, for
    // example, is (4, sin 4, 1).
    for (int i = 0; i < points; ++i) path.waypoints.push_back({float(i), std::sin(float(i)), float(i % 3)});
    return path;
}

// Without the edit before each call, a stored length could be returned and the loop would time a
// plain read. The shifts add up: 1000 iterations move the first point by one unit.
void BM_PathLengthRebuild(benchmark::State& state)
{
    engine::Application app;
    engine::SmoothPath& path = MakePath(app, int(state.range(0)));
    for (auto _ : state) {
        path.waypoints[0].x += 1e-3f;   // an edit: the table is rebuilt
        benchmark::DoNotOptimize(path.PathLength());
    }
}
BENCHMARK(BM_PathLengthRebuild)->Arg(6)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_FrameWithCarts(benchmark::State& state)
{
    engine::Application app;
    engine::SmoothPath& path = MakePath(app, 6);
    for (int i = 0; i < state.range(0); ++i) {
        auto& cart = app.scene().CreateObject("Box").AddComponent<engine::PathCart>();
        cart.path = &path;
        cart.speed = 0.001f;
        // Odd carts use normalized positions and even ones distances, so 300 carts give 150 of
        // each and the frame covers both.
        cart.positionUnits = i % 2 ? engine::PositionUnits::Normalized : engine::PositionUnits::Distance;
    }
    app.Frame(0.02f);
    for (auto _ : state) app.Frame(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " carts on a 6-point path");
}
BENCHMARK(BM_FrameWithCarts)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAnimators(benchmark::State& state)
{
    // Static, so the names are hashed once even though the benchmark library may call this
    // function several times while settling on an iteration count.
    static const int blend = engine::Animator::StringToHash("Blend");
    static const int process = engine::Animator::StringToHash("Process");
    engine::Application app;
    for (int i = 0; i < state.range(0); ++i) {
        auto& figure = app.scene().CreateObject("Figure");
        auto& body = app.scene().CreateObject("Body", &figure);
        auto& animator = figure.AddComponent<engine::Animator>();
        // The body sways along y by 0.05 times the parameter's value. Blend is set to 1 below, so
        // the swing is the full 0.05; at 0 the clip would yield no offset.
        animator.AddClip(blend, body.transform(), [](const engine::ClipInput& in) {
            return engine::ClipPose{{0, 0.05f * in.value * std::sin(in.time * 12), 0}};
        });
        animator.AddClip(process, body.transform(), [](const engine::ClipInput& in) {
            // A step rather than a blend: 0.1 s after a change gives -30, 0.5 s after gives 0.
            return engine::ClipPose{{}, {in.sinceChange < 0.3f ? -30.0f : 0.0f, 0, 0}};
        });
        animator.SetFloat(blend, 1);
    }
    app.Frame(0.02f);
    for (auto _ : state) app.Frame(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " animators, two clips each");
}
BENCHMARK(BM_FrameWithAnimators)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FrameWithParticles(benchmark::State& state)
{
    engine::Application app;
    for (int i = 0; i < state.range(0); ++i) {
        auto& p = app.scene().CreateObject("Effect").AddComponent<engine::ParticleSystem>();
        p.looping = true;
        p.rateOverTime = 30;
        p.Play();
    }
    // Lets the effects fill up before timing, since they start empty. At 30 particles a second,
    // the 24 in the label amount to 0.8 s of emission.
    app.RunFrames(60);
    for (auto _ : state) app.Frame(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " looping effects, about 24 particles each");
}
BENCHMARK(BM_FrameWithParticles)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
