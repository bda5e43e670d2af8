#pragma once
#include <string>

namespace engine {

// Which of the player's volumes a sound answers to, beside the master volume.
enum class SoundBus { Effects, Music, Ambience };

// One sound to start: what it is, how loud, how high, where between the speakers.
struct SoundStart {
    std::string clip;
    float volume = 1;      // 0..1
    float pitch = 1;
    float pan = 0;         // -1 left .. 1 right
    SoundBus bus = SoundBus::Effects;
    bool loop = false;
    int maxVoices = 4;     // at most this many of the clip at once: the oldest gives way
};

// Where audio sources send what they start: the audio device when there is one.
// Headless there is none, and sources keep their state all the same.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Returns a voice to stop later, or 0.
    virtual int Play(const SoundStart& sound) = 0;
    virtual void Stop(int voice) = 0;

    static SoundOutput* current() { return current_; }
    static void SetCurrent(SoundOutput* output) { current_ = output; }

private:
    static inline SoundOutput* current_ = nullptr;
};

}  // namespace engine
