// What the game's sounds cost to make: the music and the ambience (made on a thread of
// their own at start) and every short sound (made on the main thread the first time it
// plays), at the device's 48 kHz. Also the mixer's work for one device buffer.
#include <benchmark/benchmark.h>

#include "engine/audio/Limiter.h"
#include "engine/audio/SoundSynth.h"

namespace {

constexpr int kRate = 48000;

void BM_MakeSound(benchmark::State& state, const char* clip)
{
    size_t samples = 0;
    for (auto _ : state) {
        auto s = engine::SoundSynth::Make(clip, kRate);
        samples = s.size();
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["seconds"] = double(samples) / kRate;
}
BENCHMARK_CAPTURE(BM_MakeSound, music, "music")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_MakeSound, ambience, "ambience")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MakeEveryShortSound(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& clip : engine::SoundSynth::Names())
            if (!engine::SoundSynth::TakesLong(clip)) benchmark::DoNotOptimize(engine::SoundSynth::Make(clip, kRate).data());
}
BENCHMARK(BM_MakeEveryShortSound)->Unit(benchmark::kMillisecond);

void BM_LimiterBuffer(benchmark::State& state)
{
    engine::Limiter limiter(kRate);
    std::vector<float> frames(512 * 2, 0.95f);
    for (auto _ : state) {
        limiter.Process(frames.data(), 512, 2);
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_LimiterBuffer);

}  // namespace
