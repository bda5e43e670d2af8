/*
 * Checks that a source plays for its duration, counted from the latest Play, and that a Play with
 * no clip or on a switched-off object neither starts nor counts.
 */
#include "engine/anim/AudioSource.h"

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::SceneFixture {
protected:
    AudioSource& audio = scene().CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForItsDurationAndRestartsWhenPlayedAgain)
{
    audio.clip = "pop";
    audio.duration = 0.5f;
    audio.Play();
    Step(0.3);
    EXPECT_TRUE(audio.isPlaying());
    audio.Play();   // restarts from the beginning
    EXPECT_EQ(audio.time(), 0.0f);
    Step(0.3);
    // 0.6 s after the first Play but only 0.3 s after the second, so still within the 0.5 s.
    EXPECT_TRUE(audio.isPlaying());
    Step(0.3);
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_EQ(audio.playCount(), 2);
}

TEST_F(AudioSourceTest, SilentWithoutASoundOrWhenSwitchedOff)
{
    audio.Play();
    EXPECT_FALSE(audio.isPlaying());
    audio.clip = "pop";
    audio.Play();
    audio.gameObject().SetActive(false);
    EXPECT_FALSE(audio.isPlaying());
    audio.Play();
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_EQ(audio.playCount(), 1);
}

}  // namespace
