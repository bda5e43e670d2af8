#pragma once
#include <stop_token>
#include <string>
#include <vector>

namespace engine {

// The game's sounds, made from their names instead of read from files. Each name in
// the list below has a recipe of its own ("button_click", "magnet_tick", "car_sold",
// "music", "ambience" ...); other names fall back on a word they contain ("click",
// "money", "pick", "drop", "level", "sell") or, failing that, on a soft blip of their
// own pitch. Mono samples in -1..1 at `rate`, faded in and out so nothing clicks.
class SoundSynth {
public:
    SoundSynth() = delete;

    static std::vector<float> Make(const std::string& clip, int rate, std::stop_token stop = {});
    // The music and the ambience are minutes of sound: made away from the game's frames.
    static bool TakesLong(const std::string& clip);
    // The names with a recipe of their own.
    static const std::vector<std::string>& Names();
};

}  // namespace engine
