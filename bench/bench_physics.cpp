// Cost of one physics step in a factory-sized scene: 300 junk pieces dropped onto the
// floor and 50 trigger volumes sweeping over them (the magnets, zones and carriers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

// Counts the contacts it hears, as a zone's component would.
struct Listener : engine::Component {
    int heard = 0;
    void OnTriggerEnter(engine::Collider&) override { ++heard; }
    void OnTriggerStay(engine::Collider&) override { ++heard; }
    void OnTriggerExit(engine::Collider&) override { ++heard; }
};

struct Yard {
    engine::Application app;
    engine::PhysicsWorld& world = app.system<engine::PhysicsWorld>();
    std::vector<engine::Rigidbody*> pieces;
    std::vector<engine::Transform*> sweepers;
    int step = 0;

    explicit Yard(float sweeperSize = 1.0f)
    {
        engine::Scene& s = app.scene();
        auto& floor = s.CreateObject("Floor").AddComponent<engine::BoxCollider>();
        floor.size = {40, 1, 40};
        floor.transform().SetPosition({0, -0.5f, 0});
        for (int i = 0; i < 300; ++i) {
            auto& o = s.CreateObject("Piece");
            o.layer = 6;
            o.transform().SetPosition({float(i % 10) * 0.6f - 3, 1.0f + float(i / 100) * 0.6f, float(i / 10 % 10) * 0.6f - 3});
            o.transform().SetEulerAngles({float(i * 7 % 40), float(i * 13 % 360), 0});
            o.AddComponent<engine::BoxCollider>().size = Vec3(0.3f);
            pieces.push_back(&o.AddComponent<engine::Rigidbody>());
        }
        for (int i = 0; i < 50; ++i) {
            auto& o = s.CreateObject("Sweeper");
            auto& box = o.AddComponent<engine::BoxCollider>();
            box.size = Vec3(sweeperSize);
            box.isTrigger = true;
            o.AddComponent<Listener>();
            sweepers.push_back(&o.transform());
        }
    }

    // Moves every sweeper a little along its own circle over the pile, then steps.
    void Step()
    {
        ++step;
        for (size_t i = 0; i < sweepers.size(); ++i) {
            float a = float(step) * 0.02f + float(i);
            float r = 1.0f + float(i % 5);
            sweepers[i]->SetPosition({r * std::cos(a), 0.5f, r * std::sin(a)});
        }
        world.FixedStep(0.02f);
    }

    int awake() const
    {
        int n = 0;
        for (auto* p : pieces) n += !p->IsSleeping();
        return n;
    }
};

// The first second after the drop, when every piece falls and the pile forms.
void BM_PhysicsStepWhileFalling(benchmark::State& state)
{
    constexpr int kSteps = 50;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Yard yard;
            state.ResumeTiming();
            for (int i = 0; i < kSteps; ++i) yard.Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["per_step"] = benchmark::Counter(double(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepWhileFalling)->Unit(benchmark::kMillisecond);

// Once the pile sleeps, with the triggers still sweeping through it; the argument is the
// triggers' edge in centimetres (the cost follows the number of pieces each one covers).
void BM_PhysicsStepAsleep(benchmark::State& state)
{
    Yard yard(float(state.range(0)) / 100.0f);
    int settle = 0;
    while (yard.awake() > 0 && settle < 3000) {
        yard.Step();
        ++settle;
    }
    for (auto _ : state) yard.Step();
    state.counters["settle_steps"] = double(settle);
    state.counters["awake"] = double(yard.awake());
    state.counters["trigger_pairs"] = double(yard.world.scannedManifolds());
}
BENCHMARK(BM_PhysicsStepAsleep)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
