#pragma once
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace testing_support {

// SDL's disk driver writes what the device plays into a file, as interleaved float
// samples here: a test opens the device inside its own scope (the file is complete
// once the device closes) and then reads what a player would have heard.
class DiskAudio {
public:
    DiskAudio()
    {
        file_ = (std::filesystem::temp_directory_path() / ("scrap_audio_" + std::to_string(::getpid()) + ".raw")).string();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio()
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove(file_);
    }

    std::vector<float> Samples() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::vector<float> samples;
        float v;
        while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
        return samples;
    }
    float Peak(int channel = -1, int channels = 2) const
    {
        float peak = 0;
        const std::vector<float> s = Samples();
        for (size_t i = 0; i < s.size(); ++i)
            if (channel < 0 || int(i % size_t(channels)) == channel) peak = std::max(peak, std::fabs(s[i]));
        return peak;
    }

    // Lets the device play until every short sound has ended, or `most` has passed.
    static void PlayOut(const engine::AudioMixer& mixer, std::chrono::milliseconds most = std::chrono::milliseconds(3000))
    {
        const auto until = std::chrono::steady_clock::now() + most;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (mixer.playing() > 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));   // the last buffer reaches the file
    }

private:
    std::string file_;
};

}  // namespace testing_support
