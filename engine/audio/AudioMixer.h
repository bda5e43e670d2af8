#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SoundOutput.h"
#include "engine/loop/System.h"

namespace engine {

// The SDL2 audio device and a small mixer behind it: every sound an audio source
// starts is made once (SoundSynth) and mixed in at the source's volume and pitch
// times the master volume. With no audio device it logs that once and stays silent;
// the game plays on. Muting is the game's own switch, which keeps sources from playing.
class AudioMixer : public System, public SoundOutput {
public:
    AudioMixer();
    ~AudioMixer() override;

    void Play(const std::string& clip, float volume, float pitch) override;
    void SetMasterVolume(float volume);   // 0..1
    float masterVolume() const { return master_; }
    bool isOpen() const { return device_ != 0; }
    int playing() const;

private:
    struct Voice {
        const std::vector<float>* samples;
        double at;      // read position, in samples
        float gain;
        float rate;     // pitch
    };

    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Mix(float* out, int frames);

    std::uint32_t device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    std::atomic<float> master_{0.8f};   // read by the audio thread
    std::map<std::string, std::vector<float>> sounds_;   // node addresses stay put while voices read them
    std::vector<Voice> voices_;
};

}  // namespace engine
