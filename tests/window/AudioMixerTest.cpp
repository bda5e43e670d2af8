/*
 * Plays sounds through a real mixer and checks what reached the output by reading the file SDL's
 * disk driver wrote. Each run has its own block: an application opens the device, sounds are
 * requested and given time to play, then the block's end closes the device. The peaks are read
 * after that, since the file is complete only then. Voice counts are the exception and are checked
 * while the application lives.
 */
#include "engine/audio/AudioMixer.h"

#include <chrono>
#include <thread>

#include "engine/anim/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "tests/window/DiskAudio.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    // Built before the test body runs, so its constructor has already pointed SDL at the disk
    // driver when an Application opens the device.
    testing_support::DiskAudio disk;
};

// Names the object after its clip and returns a reference to a component the scene owns, valid
// only while the app lives.
AudioSource& Source(Application& app, const char* clip, float volume = 1)
{
    auto& source = app.scene().CreateObject(clip).AddComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    return source;
}

TEST_F(AudioMixerTest, ASourceThatPlaysIsHeardAtTheMasterVolumeAndSilenceStaysSilent)
{
    struct Case {
        float master;
        bool play;
        bool heard;
    };
    for (Case c : {Case{1.0f, true, true}, Case{0.0f, true, false}, Case{1.0f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.master) + (c.play ? " played" : " not played"));
        {
            // Each case its own game: the device closes, and its file is complete, with it.
            Application app;
            auto& mixer = app.system<AudioMixer>();
            ASSERT_TRUE(mixer.isOpen());
            mixer.SetMasterVolume(c.master);
            auto& source = Source(app, "money_earn");
            app.RunFrames(1);
            if (c.play) source.Play();
            testing_support::DiskAudio::PlayOut(mixer);
        }
        if (c.heard) EXPECT_GT(disk.Peak(), 0.1f);
        else EXPECT_LT(disk.Peak(), 1e-4f);
    }
}

TEST_F(AudioMixerTest, ASoundPannedRightIsLouderOnTheRightAndASoundHasNoMoreVoicesThanItsCap)
{
    {
        Application app;
        auto& mixer = app.system<AudioMixer>();
        ASSERT_TRUE(mixer.isOpen());
        ASSERT_NE(mixer.Play({.clip = "car_part", .volume = 0.5f, .pan = 0.75f}), 0);
        // The cap of 2 leaves two of these ten, and with the car part that makes the 3 counted
        // below. Their volume of 0.05 keeps them from blurring the left and right comparison.
        for (int i = 0; i < 10; ++i) mixer.Play({.clip = "bills_land", .volume = 0.05f, .maxVoices = 2});
        EXPECT_EQ(mixer.playing(), 3) << "ten bills at once, two heard";
        testing_support::DiskAudio::PlayOut(mixer);
    }
    EXPECT_GT(disk.Peak(1), 0.1f);
    EXPECT_GT(disk.Peak(1), 3 * disk.Peak(0));
}

TEST_F(AudioMixerTest, ManyLoudSoundsAtOnceStayUnderTheLimitersCeiling)
{
    {
        Application app;
        auto& mixer = app.system<AudioMixer>();
        ASSERT_TRUE(mixer.isOpen());
        mixer.SetMasterVolume(1);
        // Eight clips three times each ask for 24 sounds at full volume.
        for (const char* clip : {"car_sold", "money_earn", "purchase", "level_up", "car_finished", "box_release", "area_open", "box_out"})
            for (int i = 0; i < 3; ++i) mixer.Play({.clip = clip});
        testing_support::DiskAudio::PlayOut(mixer);
    }
    EXPECT_LE(disk.Peak(), Limiter::kCeiling + 1e-4f);
    // A lower bound too, since silence would also stay under the ceiling.
    EXPECT_GT(disk.Peak(), 0.5f);
}

TEST_F(AudioMixerTest, ALoopPlaysOnItsBusVolumeUntilItIsStopped)
{
    struct Case {
        float bus;
        bool stop;
        bool heard;
    };
    for (Case c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.bus) + (c.stop ? " stopped" : ""));
        {
            Application app;
            auto& mixer = app.system<AudioMixer>();
            ASSERT_TRUE(mixer.isOpen());
            mixer.SetBusVolume(SoundBus::Ambience, c.bus);
            auto& hum = Source(app, "ambience");
            hum.loop = true;
            hum.bus = SoundBus::Ambience;
            app.RunFrames(1);
            hum.Play();
            // Stopped before the wait for the clip, so this case also covers a loop that must not
            // start once its clip is complete.
            if (c.stop) hum.Stop();
            // The ambience is made on the bank's own thread and starts once it is complete:
            // waited for, since a busy machine takes seconds longer; then it plays a while.
            while (!mixer.Made("ambience")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            // The loop on a bus at volume 0 still counts as playing: it is silent, yet keeps its
            // voice.
            EXPECT_EQ(mixer.playing(), c.stop ? 0 : 1) << "a loop never ends by itself";
        }
        if (c.heard) EXPECT_GT(disk.Peak(), 0.02f);
        else EXPECT_LT(disk.Peak(), 1e-4f);
    }
}

}  // namespace
