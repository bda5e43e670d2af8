#include "game/core/SoundManager.h"

#include "engine/anim/AudioSource.h"
#include "game/core/GameSettings.h"

namespace General {

void SoundManager::SoundPlay(SoundType st) { onSoundPlay.Raise(st); }

void SoundManager::OnEnable() { onSoundPlay.Subscribe(this, &SoundManager::PlaySound); }
void SoundManager::OnDisable() { onSoundPlay.Unsubscribe(this, &SoundManager::PlaySound); }

void SoundManager::PlaySound(SoundType st)
{
    if (!GameSettings::IsSoundOn()) return;
    for (const SoundPlayInfo& info : sounds)
        if (info.soundType == st && info.audio) info.audio->Play();
}

}  // namespace General
