#pragma once
#include <string>

namespace engine {

// Where audio sources send what they start: the audio device when there is one.
// Headless there is none, and sources keep their state all the same.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(const std::string& clip, float volume, float pitch) = 0;

    static SoundOutput* current() { return current_; }
    static void SetCurrent(SoundOutput* output) { current_ = output; }

private:
    static inline SoundOutput* current_ = nullptr;
};

}  // namespace engine
