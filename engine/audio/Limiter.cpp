/*
 * Scales each frame by one gain shared by its channels, which keeps the stereo balance; the gain
 * carries over from call to call.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kReleaseSeconds = 0.25f;
}

Limiter::Limiter(int rate) : recover_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(rate, 1))))) {}

void Limiter::Process(float* frames, int count, int channels)
{
    for (int f = 0; f < count; ++f) {
        float* frame = frames + size_t(f) * size_t(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        gain_ += (1.0f - gain_) * recover_;
        // At full gain a peak of 1.78 sets the gain to 0.5, and that same frame leaves at 0.89.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
