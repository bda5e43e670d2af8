#pragma once
#include <stop_token>
#include <vector>

namespace engine {

// The factory's room tone: a low rumble, the hum of the machines, a press thumping
// somewhere far off and now and then a distant clank — quiet, so it only fills the
// gaps between the game's sounds. One seamless loop.
class AmbienceSynth {
public:
    AmbienceSynth() = delete;

    static constexpr float kLoopSeconds = 24;
    static std::vector<float> Make(int rate, std::stop_token stop = {});
};

}  // namespace engine
