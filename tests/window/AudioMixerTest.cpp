#include "engine/audio/AudioMixer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/anim/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

// SDL's disk driver writes what the device plays into a file, as float samples here.
class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest()
    {
        file = (std::filesystem::temp_directory_path() / ("scrap_audio_" + std::to_string(::getpid()) + ".raw")).string();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioMixerTest() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove(file);
    }
    float Peak()
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<float> samples;
        float v;
        while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    std::string file;
};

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
            auto& source = app.scene().CreateObject("Till").AddComponent<AudioSource>();
            source.clip = "money_earn";
            app.RunFrames(1);
            if (c.play) source.Play();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        if (c.heard) EXPECT_GT(Peak(), 0.1f);
        else EXPECT_LT(Peak(), 1e-4f);
    }
}

}  // namespace
