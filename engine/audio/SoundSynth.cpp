/*
 * Turns a sound name into finished samples. Make sends the two long names to their own synths; for
 * the rest it looks in Recipes, then tries RecipeByWord, then falls back on a blip pitched from
 * the name's hash. A recipe layers tones and noise bursts into a fresh Synth, after which Make
 * fades the tail, takes the buffer and clamps it. Names is built from the same recipe map, so a
 * new entry there is listed without further changes. The map and the list are function statics,
 * which C++ builds once even when two threads ask together.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/AmbienceSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;

// Four notes up a major chord, each ringing into the next.
void Arpeggio(Synth& s, float start, float step, std::initializer_list<float> notes, float gain, float ring)
{
    // With `ring` longer than `step` the notes overlap: a step of 0.09 and a ring of 0.7 start
    // four notes at 0, 0.09, 0.18 and 0.27, and the last one ends at 0.97 s.
    float at = start;
    for (float hz : notes) {
        s.Add(Tone{.start = at, .seconds = ring, .hz = hz, .gain = gain, .decay = 6, .octave = 0.3f, .fm = 1.2f, .release = 0.05f});
        at += step;
    }
}

const std::map<std::string, std::function<void(Synth&)>>& Recipes()
{
    // Recipes name just the fields they change, in the order Tone and Noise declare them, as
    // designated initializers require. The rest keep their defaults, so a tone without .octave
    // still carries its second harmonic at 0.25, and one without .hzTo holds its pitch.
    static const std::map<std::string, std::function<void(Synth&)>> recipes = {
        // Interface.
        {"button_click", [](Synth& s) { s.Add(Tone{.seconds = 0.06f, .hz = 1400, .hzTo = 1100, .gain = 0.5f, .decay = 70}); }},
        {"refusal", [](Synth& s) {
             for (float at : {0.0f, 0.13f})
                 s.Add(Tone{.start = at, .seconds = 0.11f, .hz = 196, .hzTo = 185, .gain = 0.35f, .decay = 12, .octave = 0.8f});
         }},
        {"panel_open", [](Synth& s) {
             s.Add(Noise{.seconds = 0.22f, .hz = 700, .hzTo = 2600, .gain = 0.25f, .attack = 0.06f, .decay = 8, .width = 1.2f});
             s.Add(Tone{.start = 0.08f, .seconds = 0.15f, .hz = 880, .gain = 0.18f, .decay = 25});
         }},
        {"panel_close", [](Synth& s) {
             s.Add(Noise{.seconds = 0.2f, .hz = 2400, .hzTo = 600, .gain = 0.25f, .attack = 0.04f, .decay = 9, .width = 1.2f});
             s.Add(Tone{.start = 0.06f, .seconds = 0.14f, .hz = 660, .gain = 0.16f, .decay = 28});
         }},
        {"ad_start", [](Synth& s) {
             s.Add(Tone{.seconds = 0.25f, .hz = 784, .gain = 0.25f, .decay = 9, .fm = 0.8f});
             s.Add(Tone{.start = 0.12f, .seconds = 0.4f, .hz = 587, .gain = 0.25f, .decay = 7, .fm = 0.8f});
         }},
        {"ad_end", [](Synth& s) {
             // Begins on 587 Hz, the pitch ad_start ends on, and steps up where that one steps
             // down.
             s.Add(Tone{.seconds = 0.25f, .hz = 587, .gain = 0.25f, .decay = 9, .fm = 0.8f});
             s.Add(Tone{.start = 0.12f, .seconds = 0.4f, .hz = 880, .gain = 0.25f, .decay = 7, .fm = 0.8f});
         }},
        // The magnet and the grinder.
        {"magnet_tick", [](Synth& s) {
             s.Add(Tone{.seconds = 0.07f, .hz = 620, .hzTo = 700, .gain = 0.3f, .decay = 55, .octave = 0.5f, .fm = 1.5f});
             s.Add(Noise{.seconds = 0.03f, .hz = 4000, .gain = 0.15f, .decay = 120, .width = 0.5f});
         }},
        {"magnet_pour", [](Synth& s) {
             // A rattle of pieces tumbling off, falling in pitch, over a short whoosh.
             s.Add(Noise{.seconds = 0.5f, .hz = 1800, .hzTo = 500, .gain = 0.2f, .attack = 0.03f, .decay = 5, .width = 1.3f});
             for (int i = 0; i < 7; ++i) {
                 // Random() shifts a piece by up to 0.01 s either way. The first may get a
                 // negative start, which Add raises to 0. A fresh Synth starts from the same seed,
                 // so the rattle comes out the same whenever the recipe runs.
                 const float at = 0.05f * float(i) + 0.01f * s.Random();
                 s.Add(Noise{.start = at, .seconds = 0.06f, .hz = 2600.0f - 220.0f * float(i), .gain = 0.3f, .decay = 70, .width = 0.15f});
             }
         }},
        {"grinder_grind", [](Synth& s) {
             // A crunch: a low buzz and gritty noise, both chopped by the teeth.
             Synth teeth(s.rate());
             // Built in a Synth of its own so that the chopping below scales the finished mix of
             // buzz and noise.
             teeth.Add(Tone{.seconds = 0.6f, .hz = 70, .hzTo = 58, .gain = 0.35f, .attack = 0.02f, .decay = 3, .octave = 0.9f});
             teeth.Add(Noise{.seconds = 0.6f, .hz = 900, .gain = 0.4f, .attack = 0.02f, .decay = 4, .width = 1.0f});
             std::vector<float> v = teeth.Take();
             // The factor swings between 0.10 and 1.00, 28 times a second: at a rate of 44100 one
             // swing takes 1575 samples, and the 0.6 s hold nearly 17 of them.
             for (size_t i = 0; i < v.size(); ++i) v[i] *= 0.55f + 0.45f * Synth::Sine(double(i) * 28.0 / s.rate());
             s.samples() = std::move(v);
         }},
        // Boxes, the lift and the car.
        {"box_out", [](Synth& s) {
             s.Add(Tone{.seconds = 0.14f, .hz = 180, .hzTo = 110, .gain = 0.45f, .decay = 30, .octave = 0.4f});
             s.Add(Noise{.seconds = 0.05f, .hz = 1200, .gain = 0.2f, .decay = 60});
         }},
        {"box_hold", [](Synth& s) { s.Add(Tone{.seconds = 0.12f, .hz = 300, .hzTo = 620, .gain = 0.5f, .decay = 25}); }},
        {"box_release", [](Synth& s) { s.Add(Tone{.seconds = 0.16f, .hz = 420, .hzTo = 160, .gain = 0.55f, .decay = 22}); }},
        {"lift_whirr", [](Synth& s) {
             s.Add(Tone{.seconds = 0.35f, .hz = 140, .hzTo = 260, .gain = 0.25f, .attack = 0.05f, .decay = 3, .octave = 0.7f});
             s.Add(Noise{.seconds = 0.35f, .hz = 500, .hzTo = 900, .gain = 0.15f, .attack = 0.05f, .decay = 4});
             s.Add(Tone{.start = 0.33f, .seconds = 0.1f, .hz = 320, .gain = 0.3f, .decay = 40});
         }},
        {"car_part", [](Synth& s) {
             s.Add(Tone{.seconds = 0.2f, .hz = 240, .hzTo = 200, .gain = 0.35f, .decay = 22, .octave = 0.5f});
             s.Add(Noise{.seconds = 0.25f, .hz = 2300, .gain = 0.35f, .decay = 18, .width = 0.08f});
             s.Add(Noise{.start = 0.09f, .seconds = 0.05f, .hz = 3000, .gain = 0.2f, .decay = 60, .width = 0.3f});
         }},
        {"car_finished", [](Synth& s) {
             Arpeggio(s, 0, 0.09f, {523.25f, 659.25f, 783.99f, 1046.5f}, 0.22f, 0.7f);
             // Two toots of the new car's horn.
             for (float at : {0.42f, 0.6f}) {
                 s.Add(Tone{.start = at, .seconds = 0.14f, .hz = 440, .gain = 0.18f, .attack = 0.01f, .decay = 4, .octave = 0.9f});
                 s.Add(Tone{.start = at, .seconds = 0.14f, .hz = 554, .gain = 0.14f, .attack = 0.01f, .decay = 4, .octave = 0.9f});
             }
         }},
        // Money.
        {"car_sold", [](Synth& s) {
             s.Add(Noise{.seconds = 0.06f, .hz = 3000, .gain = 0.25f, .decay = 50, .width = 0.6f});
             s.Add(Tone{.seconds = 0.12f, .hz = 880, .gain = 0.3f, .decay = 20});
             s.Add(Tone{.start = 0.06f, .seconds = 0.12f, .hz = 1108, .gain = 0.3f, .decay = 20});
             s.Add(Tone{.start = 0.12f, .seconds = 0.6f, .hz = 1318, .gain = 0.35f, .decay = 6, .fm = 1.5f});
         }},
        {"bills_land", [](Synth& s) { s.Add(Noise{.seconds = 0.08f, .hz = 2200, .hzTo = 1200, .gain = 0.3f, .attack = 0.005f, .decay = 45, .width = 1.4f}); }},
        {"money_earn", [](Synth& s) {
             s.Add(Tone{.seconds = 0.18f, .hz = 1318, .gain = 0.35f, .decay = 18});
             s.Add(Tone{.start = 0.07f, .seconds = 0.3f, .hz = 1976, .gain = 0.35f, .decay = 12});
         }},
        {"pay_tick", [](Synth& s) { s.Add(Tone{.seconds = 0.05f, .hz = 1760, .gain = 0.22f, .decay = 70, .fm = 1.0f}); }},
        {"purchase", [](Synth& s) {
             s.Add(Tone{.seconds = 0.2f, .hz = 1046.5f, .gain = 0.3f, .decay = 14, .fm = 1.0f});
             s.Add(Tone{.start = 0.08f, .seconds = 0.45f, .hz = 1568, .gain = 0.3f, .decay = 7, .fm = 1.0f});
         }},
        {"area_open", [](Synth& s) {
             // The whoosh takes 0.4 s to reach full level, so it is still swelling when the first
             // note enters at 0.35 s.
             s.Add(Noise{.seconds = 0.9f, .hz = 300, .hzTo = 3000, .gain = 0.2f, .attack = 0.4f, .decay = 2, .width = 1.4f});
             Arpeggio(s, 0.35f, 0.1f, {392, 493.88f, 587.33f, 783.99f}, 0.22f, 1.0f);
         }},
        {"level_up", [](Synth& s) { Arpeggio(s, 0, 0.07f, {523.25f, 659.25f, 783.99f, 1046.5f}, 0.3f, 0.3f); }},
    };
    return recipes;
}

bool Has(std::string s, const char* word)
{
    // The clip name is lowered but `word` is not, so `word` must already be in lower case. The
    // cast to unsigned char is needed because std::tolower is undefined for most negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s.find(word) != std::string::npos;
}

// Names from before each sound had its own recipe, matched by a word they contain.
const char* RecipeByWord(const std::string& clip)
{
    // The first match wins, so the order of these tests matters: "coin_pickup" holds both "coin"
    // and "pick" and becomes money_earn. A name returned here must be a key of Recipes(), or Make
    // drops to the plain blip.
    if (Has(clip, "click") || Has(clip, "button")) return "button_click";
    if (Has(clip, "money") || Has(clip, "earn") || Has(clip, "coin")) return "money_earn";
    if (Has(clip, "sell") || Has(clip, "cash")) return "car_sold";
    if (Has(clip, "level") || Has(clip, "upgrade")) return "level_up";
    if (Has(clip, "hold") || Has(clip, "pick")) return "box_hold";
    if (Has(clip, "release") || Has(clip, "drop")) return "box_release";
    return nullptr;
}
}  // namespace

bool SoundSynth::TakesLong(const std::string& clip) { return clip == "music" || clip == "ambience"; }

const std::vector<std::string>& SoundSynth::Names()
{
    static const std::vector<std::string> names = [] {
        // These two have no entry in Recipes() and are added by hand. Make and TakesLong test for
        // the same two names, so the three must change together.
        std::vector<std::string> n{"ambience", "music"};
        for (const auto& [name, recipe] : Recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

std::vector<float> SoundSynth::Make(const std::string& clip, int rate, std::stop_token stop)
{
    // Returns before the fade and clamp below: fading the tail of the music would leave a dip
    // where the loop restarts. `stop` goes to these two long renders, while the short recipes run
    // to their end.
    if (clip == "music") return MusicSynth::Make(rate, stop);
    if (clip == "ambience") return AmbienceSynth::Make(rate, stop);
    Synth s(rate);
    auto it = Recipes().find(clip);
    if (it == Recipes().end())
        if (const char* word = RecipeByWord(clip)) it = Recipes().find(word);
    if (it != Recipes().end()) {
        it->second(s);
    } else {
        // The remainder is 0 to 599, so the pitch lies between 400 and 999 Hz: a hash of 1234
        // leaves 34 and gives 434 Hz.
        const float hz = 400.0f + float(std::hash<std::string>{}(clip) % 600);
        s.Add(Tone{.seconds = 0.15f, .hz = hz, .gain = 0.35f, .decay = 25});
    }
    s.FadeOut(0.005f);
    std::vector<float> out = s.Take();
    // Overlapping layers add up and can pass full scale, so the peaks are cut to the promised
    // range.
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
