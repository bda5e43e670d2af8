#pragma once
#include <string>
#include <vector>

namespace engine {

// The game's sounds, made from their names at start instead of read from files:
// a "click" is a short tick, "money"/"earn"/"coin" a bright two-note chime, "hold"/
// "pick" a rising pop, "release"/"drop" a falling thud, "level"/"upgrade" a rising
// arpeggio, "sell"/"cash" a register ring; any other name gets a soft blip of its own
// pitch. Mono samples in -1..1 at `rate`, faded in and out so nothing clicks.
class SoundSynth {
public:
    SoundSynth() = delete;

    static std::vector<float> Make(const std::string& clip, int rate);
};

}  // namespace engine
