#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSynth.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr size_t kMostVoices = 24;   // a burst of bills must not pile up into noise
}

AudioMixer::AudioMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        Log::Info(std::string("audio: no sound device (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    SoundOutput::SetCurrent(this);
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer()
{
    if (SoundOutput::current() == this) SoundOutput::SetCurrent(nullptr);
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioMixer::SetMasterVolume(float volume) { master_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f); }

int AudioMixer::playing() const
{
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = int(voices_.size());
    SDL_UnlockAudioDevice(device_);
    return n;
}

void AudioMixer::Play(const std::string& clip, float volume, float pitch)
{
    if (!device_ || clip.empty()) return;
    auto it = sounds_.find(clip);
    if (it == sounds_.end()) it = sounds_.emplace(clip, SoundSynth::Make(clip, rate_)).first;   // made on the main thread
    SDL_LockAudioDevice(device_);
    if (voices_.size() >= kMostVoices) voices_.erase(voices_.begin());
    voices_.push_back({&it->second, 0.0, std::clamp(volume, 0.0f, 1.0f), std::clamp(std::fabs(pitch), 0.25f, 4.0f)});
    SDL_UnlockAudioDevice(device_);
}

void AudioMixer::Callback(void* self, std::uint8_t* stream, int bytes)
{
    auto* mixer = static_cast<AudioMixer*>(self);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)) / mixer->channels_);
}

// On the audio thread, with the device locked by SDL.
void AudioMixer::Mix(float* out, int frames)
{
    std::fill(out, out + size_t(frames) * size_t(channels_), 0.0f);
    const float master = master_;
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        for (int f = 0; f < frames && v.at < double(s.size()); ++f) {
            float sample = s[size_t(v.at)] * v.gain * master;
            for (int c = 0; c < channels_; ++c) out[size_t(f) * size_t(channels_) + size_t(c)] += sample;
            v.at += v.rate;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= double(v.samples->size()); });
    for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
