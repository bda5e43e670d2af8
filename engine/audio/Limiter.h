#pragma once

namespace engine {

// Keeps the mixed output below a ceiling however many sounds meet: the level comes
// down at once when a peak would pass the ceiling and eases back over a fraction of
// a second, so a burst of sounds gets quieter instead of clipping. Runs on the audio
// thread, on interleaved frames.
class Limiter {
public:
    static constexpr float kCeiling = 0.89f;   // about -1 dBFS

    explicit Limiter(int rate);
    void Process(float* frames, int count, int channels);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
    float recover_;   // share of the way back to full level per sample
};

}  // namespace engine
