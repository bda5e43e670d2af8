#include "engine/audio/AmbienceSynth.h"

#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;
constexpr float kOverlap = 2;   // seconds of crossfade where the loop meets its start
}

std::vector<float> AmbienceSynth::Make(int rate, std::stop_token stop)
{
    const float length = kLoopSeconds + kOverlap;
    Synth s(rate);
    // Rumble and air: broad noise low down, and a faint hiss above it.
    s.Add(Noise{.seconds = length, .hz = 90, .gain = 0.5f, .attack = 0.0f, .decay = 0, .width = 1.0f});
    if (stop.stop_requested()) return {};
    s.Add(Noise{.seconds = length, .hz = 3500, .gain = 0.025f, .attack = 0.0f, .decay = 0, .width = 1.6f});
    // The machines' hum, swelling slowly.
    std::vector<float>& v = s.samples();
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / rate;
        const float swell = 0.75f + 0.25f * Synth::Sine(t / 8.0);
        v[i] += swell * (0.05f * Synth::Sine(t * 55) + 0.03f * Synth::Sine(t * 110) + 0.012f * Synth::Sine(t * 165.5));
    }
    if (stop.stop_requested()) return {};
    // A press far off: a soft thump, then its hiss of air.
    for (float at = 0.4f; at < kLoopSeconds; at += 1.6f) {
        s.Add(Tone{.start = at, .seconds = 0.35f, .hz = 75, .hzTo = 55, .gain = 0.18f, .attack = 0.01f, .decay = 12, .octave = 0.2f});
        s.Add(Noise{.start = at + 0.8f, .seconds = 0.3f, .hz = 2500, .gain = 0.03f, .attack = 0.05f, .decay = 10, .width = 1.2f});
    }
    // Now and then a distant clank of metal.
    for (float at : {3.1f, 9.7f, 15.2f, 20.4f}) {
        s.Add(Noise{.start = at, .seconds = 0.9f, .hz = 1250, .gain = 0.06f, .decay = 6, .width = 0.05f});
        s.Add(Noise{.start = at + 0.02f, .seconds = 0.7f, .hz = 2270, .gain = 0.04f, .decay = 8, .width = 0.05f});
    }
    if (stop.stop_requested()) return {};
    s.CrossfadeLoop(kLoopSeconds, kOverlap);
    s.Normalize(0.5f);
    return s.Take();
}

}  // namespace engine
