#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A small effect simulated in game time, so it runs headless and a renderer only has
// to draw `particles()`. Play emits a burst at the object's world position (and, while
// it plays, `rateOverTime` more per second); particles fly out in a cone about the
// object's up and fall with gravity until their lifetime is over. Particles live in
// world space: moving the object afterwards leaves them where they were born.
// Switching the object off stops the effect and clears it.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec4 color;   // as born; a renderer fades it by age / lifetime
        float size;
        float age;
        float lifetime;
    };

    Vec4 startColor{1, 1, 1, 1};   // rgba 0..1; read at each particle's birth
    int burstCount = 12;
    float rateOverTime = 0;
    float duration = 1;            // seconds it emits after Play, unless looping
    bool looping = false;
    float startLifetime = 0.8f;
    float startSpeed = 3;
    float startSize = 0.2f;
    float coneAngle = 35;          // degrees either side of the object's up; 180 is every way
    float gravityModifier = 1;
    int maxParticles = 256;
    std::uint32_t randomSeed = 1;  // its own random source, so effects never shift the game's draws

    // Restarts the effect: a fresh burst, and emission for `duration` from now.
    void Play();
    // Stops emitting; living particles fly out their lifetime unless `clear`.
    void Stop(bool clear = false);
    // From Play until Stop, or for a one-shot until it has stopped emitting and its last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int playCount() const { return playCount_; }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return int(particles_.size()); }

    // Every live effect, in the order they went live: what a renderer draws.
    static const std::vector<ParticleSystem*>& live();
    // Off (a headless run: nothing draws them), effects are born with no particles; playing
    // and emitting run their course as ever, and a one-shot stops playing when it stops
    // emitting. Each effect draws from its own random source, so the game plays the same.
    static void SetSimulating(bool on);
    static bool simulating();

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float owed_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
