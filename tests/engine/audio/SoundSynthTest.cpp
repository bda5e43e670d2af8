#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/audio/AmbienceSynth.h"
#include "engine/audio/MusicSynth.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

float Peak(const std::vector<float>& s)
{
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The largest jump between neighbouring samples: a click shows as a jump far above it.
float LargestStep(const std::vector<float>& s)
{
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

TEST(SoundSynth, EveryShortSoundIsHeardWithinRangeAndStartsAndEndsWithoutAClick)
{
    for (const std::string& clip : SoundSynth::Names()) {
        if (SoundSynth::TakesLong(clip)) continue;
        SCOPED_TRACE(clip);
        const std::vector<float> s = SoundSynth::Make(clip, kRate);
        ASSERT_GT(s.size(), size_t(kRate / 50));   // longer than 20 ms
        EXPECT_LT(s.size(), size_t(2 * kRate));     // and short
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s), 1.0f);
        EXPECT_LT(std::fabs(s.front()), 0.02f);
        EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
}

TEST(SoundSynth, EachEventSoundsUnlikeTheOthersAndOldNamesFindTheirRecipe)
{
    // Two kinds of event must never share one sound.
    std::vector<std::vector<float>> made;
    for (const std::string& clip : SoundSynth::Names())
        if (!SoundSynth::TakesLong(clip)) made.push_back(SoundSynth::Make(clip, kRate));
    for (size_t a = 0; a < made.size(); ++a)
        for (size_t b = a + 1; b < made.size(); ++b) EXPECT_NE(made[a], made[b]) << SoundSynth::Names()[a] << " " << SoundSynth::Names()[b];
    EXPECT_EQ(SoundSynth::Make("coin_chime", kRate), SoundSynth::Make("money_earn", kRate));
    EXPECT_EQ(SoundSynth::Make("Pick", kRate), SoundSynth::Make("box_hold", kRate));
    // A name with no recipe still gets a sound, the same each time.
    EXPECT_GT(Peak(SoundSynth::Make("whatever", kRate)), 0.1f);
    EXPECT_EQ(SoundSynth::Make("whatever", kRate), SoundSynth::Make("whatever", kRate));
}

TEST(SoundSynth, TheAmbienceAndTheMusicLoopWithoutASeam)
{
    struct Case {
        const char* clip;
        float seconds;
    };
    for (Case c : {Case{"ambience", AmbienceSynth::kLoopSeconds}, Case{"music", MusicSynth::LoopSeconds()}}) {
        SCOPED_TRACE(c.clip);
        ASSERT_TRUE(SoundSynth::TakesLong(c.clip));
        const std::vector<float> s = SoundSynth::Make(c.clip, kRate);
        ASSERT_EQ(s.size(), size_t(c.seconds * kRate));
        EXPECT_GT(Peak(s), 0.3f);
        EXPECT_LE(Peak(s), 1.0f);
        // Where the end runs into the start, the step is no bigger than the loop's own steps.
        EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s));
        // Quiet stretches are fine; a dead second is not.
        for (size_t from = 0; from + kRate <= s.size(); from += kRate) {
            std::vector<float> second(s.begin() + long(from), s.begin() + long(from + kRate));
            EXPECT_GT(Peak(second), 0.01f) << "second " << from / kRate;
        }
    }
    EXPECT_GE(MusicSynth::LoopSeconds(), 120.0f);   // minutes before it repeats
}

TEST(SoundSynth, ALongSoundStopsWhenAsked)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(SoundSynth::Make("music", kRate, stop.get_token()).empty());
}

}  // namespace
