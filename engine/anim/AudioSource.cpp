#include "engine/anim/AudioSource.h"

#include <cmath>

#include "engine/anim/SoundOutput.h"
#include "engine/loop/Time.h"

namespace engine {

void AudioSource::Play()
{
    // Nothing to play without a sound, or off the scene: as silent as a muted source.
    if (clip.empty() || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
    if (SoundOutput* out = SoundOutput::current()) out->Play(clip, volume, pitch);
}

void AudioSource::Stop()
{
    playing_ = false;
    time_ = 0;
}

void AudioSource::Update()
{
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime() * std::fabs(pitch);
    if (time_ < duration) return;
    if (loop && duration > 0) time_ = std::fmod(time_, duration);
    else Stop();
}

}  // namespace engine
