/*
 * Feeds one limiter a quiet, a far too loud and a silent stretch in turn. The order matters,
 * because the limiter carries its gain from each call into the next.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 48000;

TEST(Limiter, LoudPeaksStayUnderTheCeilingQuietOnesPassUntouchedAndTheLevelComesBack)
{
    Limiter limiter(kRate);
    std::vector<float> quiet(2 * 1000);
    for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.5f * std::sin(float(i) * 0.05f);
    std::vector<float> passed = quiet;
    limiter.Process(passed.data(), 1000, 2);
    EXPECT_EQ(passed, quiet);

    // Twenty sounds at full level land at once.
    std::vector<float> loud(2 * 4800);
    // Dividing by 2 gives both channels of a frame the same value.
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = 3.0f * std::sin(float(i / 2) * 0.05f);
    limiter.Process(loud.data(), 4800, 2);
    float peak = 0;
    for (float v : loud) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, Limiter::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.8f);   // limited, not muted
    // Peaks of 3 at a gain of 0.5 would still come out at 1.5.
    EXPECT_LT(limiter.gain(), 0.5f);

    // A second of silence later the level is back.
    std::vector<float> silence(2 * kRate, 0.0f);
    limiter.Process(silence.data(), kRate, 2);
    EXPECT_GT(limiter.gain(), 0.95f);
}

}  // namespace
