// Per-frame cost of the runtime core: many components, live routines and tweens, and
// looking a component up on a scene object.
#include <benchmark/benchmark.h>

#include "engine/loop/Application.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"

namespace {

// Times engine frames and component lookups, with each benchmark building its own Application so
// no load carries over to the next. Objects, routines and lookup targets are set up before the
// timed loop, while tweens are topped up inside it with the clock paused. Spinner and Idle do
// double duty: as load in the component frame and as the found and the missing type in the lookup.
class Spinner : public engine::Component {
protected:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

class Idle : public engine::Component {};

void BM_FrameWithComponents(benchmark::State& state)
{
    engine::Application app;
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = app.scene().CreateObject("o");
        o.AddComponent<Spinner>();
        o.AddComponent<Idle>();   // hooks left as defaults cost nothing per frame
    }
    // One frame outside the timing, so whatever the first frame does for newly added components is
    // not measured.
    app.Frame(0.02f);
    for (auto _ : state) app.Frame(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " updating + as many idle components");
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each N makes a distinct type, so one object can carry five unrelated components from a single
// line.
template <int N> class Part : public engine::Component {};

// A figure-like object of six components, asked for its last one and for one it lacks.
void BM_GetComponent(benchmark::State& state)
{
    engine::Application app;
    auto& o = app.scene().CreateObject("o");
    o.AddComponent<Part<0>>();
    o.AddComponent<Part<1>>();
    o.AddComponent<Part<2>>();
    o.AddComponent<Part<3>>();
    o.AddComponent<Part<4>>();
    o.AddComponent<Spinner>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.GetComponent<Spinner>());
        // Idle is never added to this object, so this is the failing lookup.
        benchmark::DoNotOptimize(o.GetComponent<Idle>());
    }
    state.SetLabel("two lookups");
}
BENCHMARK(BM_GetComponent);

engine::Task Forever()
{
    // The loop never returns, so the number of live routines holds for the whole run. A 0.1 s
    // delay spans about five frames of 0.02 s.
    for (;;) co_await engine::Delay(0.1);
}

void BM_FrameWithRoutines(benchmark::State& state)
{
    engine::Application app;
    for (int i = 0; i < state.range(0); ++i) Forever();
    for (auto _ : state) app.Frame(0.02f);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state)
{
    engine::Application app;
    std::vector<engine::Transform*> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(&app.scene().CreateObject("o").transform());
    float target = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (app.tweens().activeCount() == 0) {
            // The sign flips before each refill, so the goals run x = -1, 1, -1 and a new batch is
            // not sent to where the last one ended.
            target = -target;
            for (auto* t : objects) engine::Tweens::Jump(*t, {target, 0, 0}, 1, 1, 1000.0f);
        }
        state.ResumeTiming();
        app.Frame(0.02f);
    }
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
