/*
 * Mixes tones and filtered noise into one growing buffer, then shapes the mix as a whole. Both Add
 * overloads turn seconds into sample positions, call Reach to make room and sum onto what is
 * there, with an Envelope setting the level sample by sample. The finishing methods work on the
 * buffer as it stands, so they belong after the last Add.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr int kTableSize = 4096;
constexpr double kTau = 6.283185307179586;

// One entry more than kTableSize, so that Sine can read the neighbour of index 4095 without
// wrapping.
const std::array<float, kTableSize + 1>& SineTable()
{
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[size_t(i)] = float(std::sin(kTau * double(i) / kTableSize));
        return t;
    }();
    return table;
}

// A note's level over its life, one sample at a time: up over `attack` samples, an
// exponential fall of `fall` a sample after that, and a fade over its last `release`.
class Envelope {
public:
    Envelope(int rate, size_t count, float attack, float decay, float release)
        : count_(count), attack_(size_t(attack * float(rate))), release_(std::min(count, size_t(release * float(rate)))),
          fall_(std::exp(-decay / float(rate)))
    {
    }
    // Call once per sample with `i` rising from 0: the fall is carried in level_, which stays at 1
    // through the attack and then shrinks by fall_ a call. With a decay of 20 the level is down to
    // about 0.37 after 0.05 s.
    float Next(size_t i)
    {
        float shape = level_;
        if (i < attack_) shape = float(i) / float(attack_);
        else level_ *= fall_;
        if (count_ - i < release_) shape *= float(count_ - i) / float(release_);
        return shape;
    }

private:
    size_t count_, attack_, release_;
    float fall_;
    float level_ = 1;
};
}  // namespace

float Synth::Sine(double cycles)
{
    const auto& table = SineTable();
    // Whole cycles are dropped, also below zero: 1.25 and -0.75 both read a quarter of the way in,
    // at entry 1024, where the sine is 1.
    double x = cycles >= 0 && cycles < 1 ? cycles * kTableSize : (cycles - std::floor(cycles)) * kTableSize;
    const int i = int(x);
    const float f = float(x - i);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * f;
}

float Synth::Random()
{
    // A xorshift generator: it needs a non-zero seed, since from zero it would stay at zero.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_) / 2147483648.0f - 1.0f;
}

void Synth::Reach(std::size_t samples)
{
    if (out_.size() < samples) out_.resize(samples, 0.0f);
}

void Synth::Add(const Tone& t)
{
    const size_t first = size_t(std::max(0.0f, t.start) * float(rate_));
    const size_t count = size_t(t.seconds * float(rate_));
    Reach(first + count);
    const float hzTo = t.hzTo > 0 ? t.hzTo : t.hz;
    Envelope envelope(rate_, count, t.attack, t.decay, t.release);
    double phase = 0, modPhase = 0;
    // Taken after Reach, which may move the buffer.
    float* out = out_.data() + first;
    for (size_t i = 0; i < count; ++i) {
        const float hz = t.hz + (hzTo - t.hz) * (float(i) / float(count));
        const float shape = envelope.Next(i);
        // Phase is summed step by step, so a gliding pitch bends the wave without a jump.
        phase += double(hz) / rate_;
        if (phase >= 1) phase -= 1;
        double at = phase;
        if (t.fm > 0) {
            modPhase += 2.0 * double(hz) / rate_;
            if (modPhase >= 1) modPhase -= 1;
            at += double(t.fm * shape) * Sine(modPhase) / kTau;
        }
        float v = Sine(at);
        if (t.octave > 0) v += t.octave * Sine(2 * at);
        out[i] += t.gain * shape * v;
    }
}

void Synth::Add(const Noise& n)
{
    const size_t first = size_t(std::max(0.0f, n.start) * float(rate_));
    const size_t count = size_t(n.seconds * float(rate_));
    Reach(first + count);
    const float hzTo = n.hzTo > 0 ? n.hzTo : n.hz;
    Envelope envelope(rate_, count, n.attack, n.decay, 0.005f);
    // A state-variable band-pass: `damp` sets how wide the band is.
    float low = 0, band = 0, f = 0;
    const float damp = std::clamp(n.width, 0.02f, 1.9f);
    const float makeUp = std::sqrt(damp);   // narrow bands ring loud: level them out
    float* out = out_.data() + first;
    for (size_t i = 0; i < count; ++i) {
        if (i % 32 == 0) {   // the band moves slowly enough to be set every 32 samples
            // This kind of filter runs away when its coefficient grows too large, so the centre is
            // capped at a seventh of the rate: 6300 Hz at 44100, where `f` is about 0.87.
            const float hz = std::min(n.hz + (hzTo - n.hz) * (float(i) / float(count)), float(rate_) / 7.0f);
            f = 2.0f * float(std::sin(3.14159265 * hz / rate_));
        }
        const float shape = envelope.Next(i);
        const float high = Random() - low - damp * band;
        band += f * high;
        low += f * band;
        out[i] += n.gain * makeUp * shape * band;
    }
}

void Synth::FadeOut(float seconds)
{
    const size_t fade = std::min(out_.size(), size_t(seconds * float(rate_)));
    for (size_t i = 0; i < fade; ++i) out_[out_.size() - 1 - i] *= float(i) / float(fade);
}

void Synth::Normalize(float peak)
{
    float loudest = 0;
    for (float v : out_) loudest = std::max(loudest, std::fabs(v));
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& v : out_) v *= scale;
}

void Synth::FoldIntoLoop(float seconds)
{
    const size_t loop = size_t(seconds * float(rate_));
    Reach(loop);
    // Samples past the loop wrap onto it, more than once if need be: with a loop of 1000 samples,
    // sample 2300 lands on 300.
    for (size_t i = loop; i < out_.size(); ++i) out_[(i - loop) % loop] += out_[i];
    out_.resize(loop);
}

void Synth::CrossfadeLoop(float seconds, float overlap)
{
    const size_t loop = size_t(seconds * float(rate_));
    const size_t fade = size_t(overlap * float(rate_));
    Reach(loop + fade);
    // The start fades in while the stretch past the loop's end fades out over it:
    // equal power, since the two are unrelated noise.
    for (size_t i = 0; i < fade; ++i) {
        const float x = float(i) / float(fade);
        // At i = 0 the result is the sample that followed the loop's last one, so the restart
        // continues the sound. Halfway, both weights are about 0.71 and their squares add up to 1.
        out_[i] = out_[i] * std::sqrt(x) + out_[loop + i] * std::sqrt(1 - x);
    }
    out_.resize(loop);
}

}  // namespace engine
