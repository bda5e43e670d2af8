#pragma once
#include <stop_token>
#include <vector>

namespace engine {

// The game's music: a calm loop of a few minutes in F major at 80 beats a minute,
// written here as notes — soft pads on an eight-bar progression, a round bass, a
// bell-like tune that changes from section to section, a quiet shaker — and rendered
// into one buffer whose end runs into its start. The same notes every time.
class MusicSynth {
public:
    MusicSynth() = delete;

    static constexpr float kBeatsPerMinute = 80;
    static constexpr int kBars = 56;   // seven sections of eight bars: 168 s before it repeats

    static float LoopSeconds() { return float(kBars) * 4.0f * 60.0f / kBeatsPerMinute; }
    // Empty when `stop` is requested part way.
    static std::vector<float> Make(int rate, std::stop_token stop = {});
};

}  // namespace engine
