
/*
 * Turns sound requests into playback. The request functions only raise an event, and an enabled
 * manager hears it and plays the matching sources if the stored switch is on. Looping sources take
 * no requests: Update compares them with the switch every frame.
 */
#include "engine/anim/AudioSource.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"

namespace General {

void SoundManager::SoundPlay(SoundType st) { onSoundPlay.Raise(st); }

void SoundManager::SoundPlayAt(SoundType st, const engine::Vec3& where, float pitch) { onSoundPlayAt.Raise(st, where, pitch); }

void SoundManager::OnEnable()
{
    onSoundPlay.Subscribe(this, &SoundManager::PlaySound);
    onSoundPlayAt.Subscribe(this, &SoundManager::PlaySoundAt);
}

void SoundManager::OnDisable()
{
    onSoundPlay.Unsubscribe(this, &SoundManager::PlaySound);
    onSoundPlayAt.Unsubscribe(this, &SoundManager::PlaySoundAt);
}

void SoundManager::PlaySound(SoundType st)
{
    if (!GameSettings::IsSoundOn()) return;
    // Does not stop at the first match, so several entries of one type sound together.
    for (const SoundPlayInfo& info : sounds)
        if (info.soundType == st && info.audio) info.audio->Play();
}

void SoundManager::PlaySoundAt(SoundType st, engine::Vec3 where, float pitch)
{
    if (!GameSettings::IsSoundOn()) return;
    for (const SoundPlayInfo& info : sounds)
        if (info.soundType == st && info.audio) info.audio->PlayAt(where, pitch);
}

void SoundManager::Update()
{
    const bool on = GameSettings::IsSoundOn();
    for (engine::AudioSource* loop : loops) {
        if (!loop) continue;
        // Play is called only on a loop that is not running, which also starts again one that has
        // ended by itself.
        if (on && !loop->isPlaying()) loop->Play();
        else if (!on && loop->isPlaying()) loop->Stop();
    }
}

}  // namespace General
