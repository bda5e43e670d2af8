#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/Synth.h"

namespace engine {

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;

float Hz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// F, Dm, Bb, C, Am, Dm, Gm, C: each chord voiced close to the last, with its bass note.
struct Chord {
    std::array<int, 3> pad;
    int bass;
};
constexpr std::array<Chord, 8> kProgression = {{
    {{57, 60, 65}, 41}, {{57, 62, 65}, 38}, {{58, 62, 65}, 46}, {{55, 60, 64}, 48},
    {{57, 60, 64}, 45}, {{57, 62, 65}, 38}, {{58, 62, 67}, 43}, {{55, 60, 64}, 48},
}};
// F major pentatonic across the tune's range.
constexpr std::array<int, 11> kTuneNotes = {65, 67, 69, 72, 74, 77, 79, 81, 84, 86, 89};

// What plays in each eight-bar section: the first eases in, the fourth rests the tune,
// the last winds down into the start again.
struct Section {
    bool bass, tune, shaker, bells;
    std::uint32_t seed;   // a different tune per section
    int busy;             // notes per bar, about
};
constexpr std::array<Section, 7> kSections = {{
    {false, false, false, false, 0, 0},
    {true, true, false, false, 11, 3},
    {true, true, true, false, 23, 4},
    {true, false, false, true, 37, 2},
    {true, true, true, false, 11, 4},
    {true, true, true, false, 51, 3},
    {true, true, false, false, 67, 2},
}};

// Where a bar's tune notes fall, in eighths.
constexpr std::array<std::array<int, 4>, 6> kRhythms = {{
    {0, 3, 4, 6}, {0, 2, 4, -1}, {0, 4, 6, 7}, {0, 6, -1, -1}, {2, 4, 6, -1}, {0, 3, 6, -1},
}};

struct Dice {
    std::uint32_t state;
    int Roll(int sides)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % std::uint32_t(sides));
    }
};

int NearestChordTone(int index, const Chord& chord)
{
    for (int step = 0; step < int(kTuneNotes.size()); ++step)
        for (int dir : {0, -1, 1}) {
            const int i = index + dir * step;
            if (i < 0 || i >= int(kTuneNotes.size())) continue;
            for (int n : chord.pad)
                if ((kTuneNotes[size_t(i)] - n) % 12 == 0) return i;
        }
    return index;
}
}  // namespace

std::vector<float> MusicSynth::Make(int rate, std::stop_token stop)
{
    const float beat = 60.0f / kBeatsPerMinute;
    const float bar = 4 * beat;
    Synth s(rate);

    for (int b = 0; b < kBars; ++b) {
        if (stop.stop_requested()) return {};
        const Section& section = kSections[size_t(b / 8) % kSections.size()];
        const Chord& chord = kProgression[size_t(b % 8)];
        const float at = float(b) * bar;
        // Pads: two slightly detuned voices a note, swelling in and ringing over the next bar.
        for (int n : chord.pad)
            for (float detune : {0.997f, 1.003f})
                s.Add(Tone{.start = at, .seconds = bar + 1.2f, .hz = Hz(n) * detune, .gain = 0.045f, .attack = 0.9f, .decay = 0.35f,
                           .octave = 0.35f, .release = 1.2f});
        if (section.bass) {
            s.Add(Tone{.start = at, .seconds = 1.6f, .hz = Hz(chord.bass), .gain = 0.2f, .attack = 0.02f, .decay = 1.8f, .octave = 0.3f,
                       .release = 0.3f});
            s.Add(Tone{.start = at + 2 * beat, .seconds = 1.2f, .hz = Hz(chord.bass + 7), .gain = 0.12f, .attack = 0.02f, .decay = 2.2f,
                       .octave = 0.3f, .release = 0.3f});
        }
        if (section.shaker)
            for (int e = 1; e < 8; e += 2)
                s.Add(Noise{.start = at + float(e) * beat / 2, .seconds = 0.06f, .hz = 7000, .gain = 0.035f, .attack = 0.01f, .decay = 60,
                            .width = 1.2f});
    }

    // The tunes: a walk over the pentatonic that leans on the chord at each bar's start.
    for (int sectionIndex = 0; sectionIndex < kBars / 8; ++sectionIndex) {
        const Section& section = kSections[size_t(sectionIndex)];
        if (!section.tune && !section.bells) continue;
        Dice dice{section.seed};
        int index = 4;
        for (int b = sectionIndex * 8; b < sectionIndex * 8 + 8; ++b) {
            if (stop.stop_requested()) return {};
            const Chord& chord = kProgression[size_t(b % 8)];
            const auto& rhythm = kRhythms[size_t(dice.Roll(int(kRhythms.size())))];
            const bool phraseEnd = b % 4 == 3;
            int notes = 0;
            for (int slot : rhythm) {
                if (slot < 0 || notes >= section.busy || (phraseEnd && notes >= 2)) break;
                if (notes == 0) index = NearestChordTone(index, chord);
                else index = std::clamp(index + dice.Roll(5) - 2, 0, int(kTuneNotes.size()) - 1);
                int midi = kTuneNotes[size_t(index)];
                if (section.bells) midi += 12;
                const float start = float(b) * bar + float(slot) * beat / 2;
                const float ring = phraseEnd ? 2.4f : 1.4f;
                s.Add(Tone{.start = start, .seconds = ring, .hz = Hz(midi), .gain = section.bells ? 0.06f : 0.11f, .attack = 0.006f,
                           .decay = 2.6f, .octave = 0.15f, .fm = 1.4f, .release = 0.2f});
                ++notes;
            }
        }
    }

    s.FoldIntoLoop(LoopSeconds());
    s.Normalize(0.6f);
    return s.Take();
}

}  // namespace engine
