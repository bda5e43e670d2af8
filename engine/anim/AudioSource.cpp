/*
 * Keeps a sound's playing state on unscaled time and hands each start to the current output, if
 * there is one. Play and PlayAt both end in Start, which sets the state before it looks for an
 * output, so time and play count advance the same headless or out of earshot. Update ends a
 * one-shot through Stop.
 */
#include "engine/anim/AudioSource.h"

#include <cmath>

#include "engine/anim/AudioListener.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void AudioSource::Play()
{
    if (spatial) PlayAt(transform().position());
    else Start(1, 0, 1);
}

void AudioSource::PlayAt(const Vec3& where, float pitchScale)
{
    AudioListener::Heard heard;
    if (const AudioListener* ears = AudioListener::current()) heard = ears->Hear(where);
    Start(heard.gain, heard.pan, pitchScale);
}

void AudioSource::Start(float gain, float pan, float pitchScale)
{
    // Nothing to play without a sound, or off the scene: as silent as a muted source.
    if (clip.empty() || !isActiveAndEnabled()) return;
    if (loop) Stop();   // a loop restarts rather than doubling
    playing_ = true;
    time_ = 0;
    ++playCount_;
    SoundOutput* out = SoundOutput::current();
    if (!out || gain <= 0) return;
    const int voice = out->Play({clip, volume * gain, pitch * pitchScale, pan, bus, loop, maxVoices});
    if (loop) loopVoice_ = voice;
}

void AudioSource::Stop()
{
    playing_ = false;
    time_ = 0;
    if (loopVoice_) {
        if (SoundOutput* out = SoundOutput::current()) out->Stop(loopVoice_);
        loopVoice_ = 0;
    }
}

void AudioSource::Update()
{
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime() * std::fabs(pitch);
    if (time_ < duration) return;
    // The remainder carries over: with a duration of 0.5, a time of 0.6 becomes 0.1. A loop of
    // zero duration skips the division and stays playing.
    if (loop && duration > 0) time_ = std::fmod(time_, duration);
    else if (!loop) Stop();
}

}  // namespace engine
