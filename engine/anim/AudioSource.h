#pragma once
#include <string>

#include "engine/anim/SoundOutput.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A named sound that an audio layer synthesises and mixes; here it keeps what is
// playing and for how long, so everything above it works and is testable headless.
// Sound runs on the wall clock (unscaled time): pausing the game does not hold a
// sound that has already started. Switching the object off stops it (a loop at once;
// a short sound already started rings out).
class AudioSource : public Component {
public:
    std::string clip;      // the sound's name
    float volume = 1;      // 0..1
    float pitch = 1;
    float duration = 0.5f; // seconds the sound lasts at pitch 1
    bool loop = false;
    SoundBus bus = SoundBus::Effects;
    int maxVoices = 4;     // of this source's sound at once
    bool spatial = false;  // placed in the world: heard from the listener's place (AudioListener)

    // Starts the sound from its beginning; an already playing one restarts. A spatial
    // source sounds from where its object stands.
    void Play();
    ~AudioSource() override { Stop(); }   // a scene taken down without an orderly end leaves no loop behind
    // Starts the sound as if the source stood at `where`, at `pitchScale` times its pitch.
    void PlayAt(const Vec3& where, float pitchScale = 1);
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current playback.
    float time() const { return time_; }
    int playCount() const { return playCount_; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Start(float gain, float pan, float pitchScale);

    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
    int loopVoice_ = 0;   // the output's voice of a looping sound, to stop it
};

}  // namespace engine
