#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Math.h"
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

// Plays sounds by kind. Components ask through SoundPlay (a sound of the interface, heard
// as it is) or SoundPlayAt (a sound of the factory floor, quieter the farther it is from
// the player and panned to its side); the one manager in the scene starts every source
// listed for that kind, while sound is switched on. It also keeps the music and the
// ambience going while sound is on, and silent while it is off.
class SoundManager : public engine::Component {
public:
    static inline engine::Event<SoundType> onSoundPlay;
    static inline engine::Event<SoundType, engine::Vec3, float> onSoundPlayAt;

    std::vector<SoundPlayInfo> sounds;          // authored; several entries may share a kind
    std::vector<engine::AudioSource*> loops;    // authored: the music and the ambience

    static void SoundPlay(SoundType st);
    // `pitch` scales the sound's own pitch (a rising tick as a load grows).
    static void SoundPlayAt(SoundType st, const engine::Vec3& where, float pitch = 1);
    void PlaySound(SoundType st);
    void PlaySoundAt(SoundType st, engine::Vec3 where, float pitch);

    // Drops every subscriber (test teardown).
    static void Clear()
    {
        onSoundPlay.Clear();
        onSoundPlayAt.Clear();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;   // starts and stops the loops as the switch says
};

}  // namespace General
