#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SoundOutput.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/SoundBank.h"
#include "engine/systems/System.h"

namespace engine {

// The SDL2 audio device and a small mixer behind it: every sound an audio source
// starts comes from the bank (made once) and is mixed in at the source's volume,
// pitch and pan, times its bus's volume (effects, music, ambience) and the master
// volume, then through a limiter so the sum never clips. Each clip has a cap on its
// voices, so a burst of bills cannot pile up into noise. A voice never starts or stops
// with a click: a loop fades in, and a stopped or crowded-out voice fades out quickly. With no audio device it logs
// that once and stays silent; the game plays on. Muting is the game's own switch,
// which keeps sources from playing.
class AudioMixer : public System, public SoundOutput {
public:
    Order order() const override { return Order::Audio; }
    AudioMixer();
    ~AudioMixer() override;

    int Play(const SoundStart& sound) override;
    void Stop(int voice) override;
    void SetMasterVolume(float volume);   // 0..1
    float masterVolume() const { return master_; }
    void SetBusVolume(SoundBus bus, float volume);   // 0..1; effects stay at 1 unless set
    float busVolume(SoundBus bus) const { return buses_[size_t(bus)]; }
    bool isOpen() const { return device_ != 0; }
    // Voices sounding and not on their way out.
    int playing() const;
    // Whether the bank has finished making `clip` (the music and the ambience take about a
    // second at start, longer on a busy machine); until then a source of it is silent.
    bool Made(const std::string& clip);

private:
    struct Voice {
        const SoundBank::Clip* clip;
        double at;                 // read position, in samples
        float left, right;         // gain into each speaker
        float rate;                // pitch
        SoundBus bus;
        bool loop;
        int id;
        float level;   // a fade's gain: loops come in from 0, and a stopped voice goes down to 0 and ends
        float step;    // the fade's change per sample, toward `stopping ? 0 : 1`
        bool stopping;
    };

    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Mix(float* out, int frames);

    std::uint32_t device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    std::atomic<float> master_{0.8f};   // read by the audio thread
    std::array<std::atomic<float>, 3> buses_{1.0f, 1.0f, 1.0f};
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<Limiter> limiter_;
    std::vector<float> stereo_;         // the audio thread's mixing buffer
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace engine
