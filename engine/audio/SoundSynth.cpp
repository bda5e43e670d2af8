#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;

bool Has(std::string s, const char* word)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s.find(word) != std::string::npos;
}

// One note: a sine with a touch of its octave, a quick attack and an exponential fall.
void Note(std::vector<float>& out, int rate, float start, float seconds, float hzFrom, float hzTo, float gain, float decay)
{
    const int first = int(start * float(rate));
    const int count = int(seconds * float(rate));
    if (int(out.size()) < first + count) out.resize(size_t(first + count), 0.0f);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        float t = float(i) / float(rate);
        float hz = hzFrom + (hzTo - hzFrom) * (float(i) / float(count));
        phase += kTau * hz / float(rate);
        float envelope = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
        out[size_t(first + i)] += gain * envelope * (std::sin(phase) + 0.25f * std::sin(2 * phase));
    }
}
}  // namespace

std::vector<float> SoundSynth::Make(const std::string& clip, int rate)
{
    std::vector<float> s;
    if (Has(clip, "click") || Has(clip, "button")) {
        Note(s, rate, 0, 0.06f, 1400, 1100, 0.5f, 70);
    } else if (Has(clip, "money") || Has(clip, "earn") || Has(clip, "coin")) {
        Note(s, rate, 0, 0.18f, 1318, 1318, 0.35f, 18);
        Note(s, rate, 0.07f, 0.3f, 1976, 1976, 0.35f, 12);
    } else if (Has(clip, "sell") || Has(clip, "cash")) {
        Note(s, rate, 0, 0.12f, 880, 880, 0.3f, 20);
        Note(s, rate, 0.06f, 0.12f, 1108, 1108, 0.3f, 20);
        Note(s, rate, 0.12f, 0.35f, 1318, 1318, 0.35f, 9);
    } else if (Has(clip, "level") || Has(clip, "upgrade")) {
        const float notes[] = {523, 659, 784, 1046};
        for (int i = 0; i < 4; ++i) Note(s, rate, 0.07f * float(i), 0.25f, notes[i], notes[i], 0.3f, 10);
    } else if (Has(clip, "hold") || Has(clip, "pick")) {
        Note(s, rate, 0, 0.12f, 300, 620, 0.5f, 25);
    } else if (Has(clip, "release") || Has(clip, "drop")) {
        Note(s, rate, 0, 0.16f, 420, 160, 0.55f, 22);
    } else {
        const float hz = 400.0f + float(std::hash<std::string>{}(clip) % 600);
        Note(s, rate, 0, 0.15f, hz, hz, 0.35f, 25);
    }
    // Fade the last few milliseconds to silence.
    const size_t fade = std::min(s.size(), size_t(rate / 200));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
    return s;
}

}  // namespace engine
