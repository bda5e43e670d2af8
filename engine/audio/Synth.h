#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The building blocks every synthesised sound is made of, written into one mono
// buffer at `rate`: tones with a glide, an attack and an exponential fall; noise
// through a band filter; and the finishing touches (a fade at the end, a peak level,
// a loop whose end runs into its start). Waveforms are read from one sine table, so
// minutes of music cost a fraction of a second to make.
class Synth {
public:
    explicit Synth(int rate) : rate_(rate) {}

    int rate() const { return rate_; }
    std::vector<float>& samples() { return out_; }
    std::vector<float> Take() { return std::move(out_); }

    struct Tone {
        float start = 0;          // seconds into the sound
        float seconds = 0.1f;     // how long it sounds, its fall included
        float hz = 440;
        float hzTo = 0;           // glides to this pitch over its length; 0 keeps `hz`
        float gain = 0.3f;
        float attack = 0.004f;    // seconds to full level
        float decay = 20;         // exponential fall per second after the attack
        float octave = 0.25f;     // level of the second harmonic (brightness)
        float fm = 0;             // a bell's shimmer: frequency modulation at twice the pitch, fading with the tone
        float release = 0.01f;    // seconds of fade before it ends, so no note clicks
    };
    void Add(const Tone& t);

    struct Noise {
        float start = 0;
        float seconds = 0.1f;
        float hz = 1000;          // centre of the band
        float hzTo = 0;           // sweeps the band to here; 0 keeps `hz`
        float gain = 0.3f;
        float attack = 0.002f;
        float decay = 20;
        float width = 1;          // 0.1 rings like metal, 1.5 is a broad hiss
    };
    void Add(const Noise& n);

    void FadeOut(float seconds);
    // Scales the whole sound so its loudest sample is `peak`.
    void Normalize(float peak);
    // Makes a loop of the first `seconds`: what rings on past that point is laid over
    // the start, so the loop restarts without a seam.
    void FoldIntoLoop(float seconds);
    // Makes a loop of the first `seconds` by crossfading the last `overlap` seconds
    // before the end with what follows the start (for sounds with no clear notes).
    void CrossfadeLoop(float seconds, float overlap);

    // The table sine, x in cycles.
    static float Sine(double cycles);
    // A repeatable pseudo-random value in -1..1.
    float Random();

private:
    void Reach(std::size_t samples);
    int rate_;
    std::vector<float> out_;
    std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace engine
