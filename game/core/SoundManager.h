#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/core/SoundType.h"

namespace engine {
class AudioSource;
}

namespace General {

// One audio source that plays for one kind of sound.
struct SoundPlayInfo {
    SoundType soundType = SoundType::ButtonSound;
    engine::AudioSource* audio = nullptr;
};

// Plays sounds by kind. Components ask through SoundPlay; the one manager in the scene
// starts every source listed for that kind, while sound is switched on.
class SoundManager : public engine::Component {
public:
    static inline engine::Event<SoundType> onSoundPlay;

    std::vector<SoundPlayInfo> sounds;   // authored; several entries may share a kind

    static void SoundPlay(SoundType st);
    void PlaySound(SoundType st);

    // Drops every subscriber (test teardown).
    static void Clear() { onSoundPlay.Clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace General
