#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A named sound that an audio layer synthesises and mixes; here it keeps what is
// playing and for how long, so everything above it works and is testable headless.
// Sound runs on the wall clock (unscaled time): pausing the game does not hold a
// sound that has already started. Switching the object off stops it.
class AudioSource : public Component {
public:
    std::string clip;      // the sound's name
    float volume = 1;      // 0..1
    float pitch = 1;
    float duration = 0.5f; // seconds the sound lasts at pitch 1
    bool loop = false;

    // Starts the sound from its beginning; an already playing one restarts.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current playback.
    float time() const { return time_; }
    int playCount() const { return playCount_; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
