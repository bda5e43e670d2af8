/*
 * Opens an SDL audio device and, once that succeeds, becomes the current sound output. Play and
 * Stop edit the voice list under the device lock, and SDL's callback, which runs under the same
 * lock, mixes that list. Voices leave the list only in Mix: Play and Stop just mark them as
 * stopping, so their fade can be heard. Mix sums into a stereo buffer, limits it, then spreads it
 * over the device's channels. Without a device, Play returns 0 and Stop does nothing.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr size_t kMostVoices = 32;     // all clips together, not counting those fading out
constexpr float kLoopFadeIn = 0.5f;    // seconds
constexpr float kFadeOut = 0.015f;     // seconds: quick, yet no click
// std::clamp lets NaN through, since NaN compares false with both bounds, so values pass here
// before they are clamped.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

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
    // SDL may open the device at another rate or channel count than asked, so the bank, the
    // limiter and the fades work from what it reports.
    rate_ = have.freq;
    channels_ = std::max<int>(1, have.channels);
    bank_ = std::make_unique<SoundBank>(rate_);
    limiter_ = std::make_unique<Limiter>(rate_);
    SoundOutput::SetCurrent(this);
    // The device opens paused. It starts last because the callback uses the limiter and the
    // channel count set above.
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer()
{
    if (SoundOutput::current() == this) SoundOutput::SetCurrent(nullptr);
    if (device_) {
        SDL_CloseAudioDevice(device_);   // the audio thread is done with the voices and the bank
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioMixer::SetMasterVolume(float volume) { master_ = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f); }

void AudioMixer::SetBusVolume(SoundBus bus, float volume) { buses_[size_t(bus)] = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f); }

bool AudioMixer::Made(const std::string& clip) { return bank_ && bank_->Get(clip).ready.load(std::memory_order_acquire); }

int AudioMixer::playing() const
{
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
    SDL_UnlockAudioDevice(device_);
    return n;
}

int AudioMixer::Play(const SoundStart& sound)
{
    if (!device_ || sound.clip.empty()) return 0;
    // Fetched before the lock is taken, so making a sound does not hold up the audio thread.
    const SoundBank::Clip& clip = bank_->Get(sound.clip);   // a short sound is made here, on the main thread
    const float volume = std::clamp(Finite(sound.volume, 0.0f), 0.0f, 1.0f);
    const float pan = std::clamp(Finite(sound.pan, 0.0f), -1.0f, 1.0f);
    // Linear pan that keeps the middle at full level in both speakers.
    const float left = volume * std::min(1.0f, 1.0f - pan), right = volume * std::min(1.0f, 1.0f + pan);
    const float rate = std::clamp(std::fabs(Finite(sound.pitch, 1.0f)), 0.25f, 4.0f);
    const size_t cap = size_t(std::max(1, sound.maxVoices));
    // Level lost per sample: at 48000 Hz the fade spans 720 samples, so each takes 1/720.
    const float fadeOut = 1.0f / (kFadeOut * float(rate_));
    auto fadeAway = [fadeOut](Voice& v) {
        v.stopping = true;
        v.step = fadeOut;
    };
    SDL_LockAudioDevice(device_);
    size_t same = 0, sounding = 0;
    Voice* oldestSame = nullptr;
    Voice* oldestShort = nullptr;
    // New voices go on the end and removal keeps the order, so the first match is the oldest.
    // Voices already fading out count toward neither cap. With a cap of 4 and four sounding, the
    // first begins to fade and the new one makes four again.
    for (Voice& v : voices_) {
        if (v.stopping) continue;
        ++sounding;
        if (v.clip == &clip && same++ == 0) oldestSame = &v;
        if (!v.loop && !oldestShort) oldestShort = &v;
    }
    // The oldest of the same sound gives way; past the cap on all voices, the oldest
    // short sound does (the music and the ambience never do).
    if (same >= cap) fadeAway(*oldestSame);
    else if (sounding >= kMostVoices && oldestShort) fadeAway(*oldestShort);
    // Ids start at 1, which leaves 0 to mean no voice.
    const int id = nextVoice_++;
    // A loop climbs from level 0 over half a second, 24000 samples at 48000 Hz. A one-shot starts
    // at level 1 with no step, so its attack is kept.
    const float fadeIn = sound.loop ? 1.0f / (kLoopFadeIn * float(rate_)) : 0.0f;
    voices_.push_back({&clip, 0.0, left, right, rate, sound.bus, sound.loop, id, sound.loop ? 0.0f : 1.0f, fadeIn, false});
    SDL_UnlockAudioDevice(device_);
    return id;
}

void AudioMixer::Stop(int voice)
{
    if (!device_ || voice == 0) return;
    const float fadeOut = 1.0f / (kFadeOut * float(rate_));
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.stopping = true, v.step = fadeOut;
    SDL_UnlockAudioDevice(device_);
}

void AudioMixer::Callback(void* self, std::uint8_t* stream, int bytes)
{
    auto* mixer = static_cast<AudioMixer*>(self);
    // From bytes to frames: 4096 bytes are 1024 floats, or 512 frames in stereo.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)) / mixer->channels_);
}

// On the audio thread, with the device locked by SDL.
void AudioMixer::Mix(float* out, int frames)
{
    stereo_.assign(size_t(frames) * 2, 0.0f);
    // The volumes are read once per block, so a change takes effect from the next block on.
    const float master = master_;
    std::array<float, 3> bus{};
    for (size_t b = 0; b < bus.size(); ++b) bus[b] = buses_[b] * master;
    for (Voice& v : voices_) {
        if (!v.clip->ready.load(std::memory_order_acquire)) continue;   // still being made: starts when it is
        const std::vector<float>& s = v.clip->samples;
        const double length = double(s.size());
        // An empty clip has nothing to read or wrap around. Clearing the loop flag lets the sweep
        // below remove the voice.
        if (length == 0) {
            v.loop = false;
            continue;
        }
        const float l = v.left * bus[size_t(v.bus)], r = v.right * bus[size_t(v.bus)];
        for (int f = 0; f < frames; ++f) {
            if (v.at >= length) {
                if (!v.loop) break;
                // Subtracting the length, rather than going back to 0, keeps the fraction:
                // position 100.5 in a clip of 100 samples goes on at 0.5, so the loop does not
                // drift.
                v.at -= length;
            }
            if (v.stopping) v.level = std::max(0.0f, v.level - v.step);
            else if (v.level < 1) v.level = std::min(1.0f, v.level + v.step);
            const float sample = s[size_t(v.at)] * v.level;
            stereo_[size_t(f) * 2] += sample * l;
            stereo_[size_t(f) * 2 + 1] += sample * r;
            // The step is the pitch: at 2 every other sample is read and the clip lasts half as
            // long. The position is cut down to a whole sample when read.
            v.at += v.rate;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        if (v.stopping && v.level <= 0) return true;
        return !v.loop && v.clip->ready.load(std::memory_order_relaxed) && v.at >= double(v.clip->samples.size());
    });
    limiter_->Process(stereo_.data(), frames, 2);
    for (int f = 0; f < frames; ++f) {
        const float l = std::clamp(stereo_[size_t(f) * 2], -1.0f, 1.0f), r = std::clamp(stereo_[size_t(f) * 2 + 1], -1.0f, 1.0f);
        float* frame = out + size_t(f) * size_t(channels_);
        if (channels_ == 1) {
            // Mono takes the average of both sides, which stays within -1 to 1.
            frame[0] = 0.5f * (l + r);
            continue;
        }
        frame[0] = l;
        frame[1] = r;
        for (int c = 2; c < channels_; ++c) frame[c] = 0;
    }
}

}  // namespace engine
