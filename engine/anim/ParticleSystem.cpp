/*
 * Simulates particles on the game's main clock and keeps a shared list of the enabled effects.
 * Play resets the emission clock and sends a burst through Emit; Update moves and ages what is
 * alive, then emits what the rate has earned. Enabling adds an effect to the list and disabling
 * takes it out.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
bool simulatingParticles = true;

std::vector<ParticleSystem*>& LiveEffects()
{
    static std::vector<ParticleSystem*> effects;
    return effects;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::live() { return LiveEffects(); }

void ParticleSystem::SetSimulating(bool on) { simulatingParticles = on; }
bool ParticleSystem::simulating() { return simulatingParticles; }

void ParticleSystem::OnEnable() { LiveEffects().push_back(this); }

void ParticleSystem::Play()
{
    if (!isActiveAndEnabled()) return;   // an effect that is switched off shows nothing
    // Seeded on the first Play only, so a replay goes on along the random sequence instead of
    // repeating the same burst.
    if (!seeded_) {
        random_.seed(randomSeed);
        seeded_ = true;
    }
    playing_ = emitting_ = true;
    elapsed_ = 0;
    owed_ = 0;
    ++playCount_;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear)
{
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::OnDisable()
{
    Stop(true);
    auto& effects = LiveEffects();
    effects.erase(std::remove(effects.begin(), effects.end(), this), effects.end());
}

void ParticleSystem::Emit(int count)
{
    if (!simulatingParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vec3 origin = transform().position();
    const Quat toWorld = transform().rotation();
    // Drawing the cosine evenly, not the angle, keeps particles from crowding around the axis. At
    // 180 degrees cosMax is -1 and directions cover the whole sphere; at 0 it is 1 and each goes
    // straight up.
    const float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * Math::Deg2Rad);
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // Uniform over the cap of the unit sphere within the cone about local up.
        float cosTheta = 1.0f - unit(random_) * (1.0f - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = unit(random_) * 2.0f * Math::Pi;
        Vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        float speed = startSpeed * (0.5f + unit(random_));
        particles_.push_back({origin, toWorld * local * speed, startColor, startSize, 0.0f, startLifetime});
    }
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime();
    const Vec3 fall(0, -kGravity * gravityModifier * dt, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        elapsed_ += dt;
        if (!looping && elapsed_ >= duration) emitting_ = false;
        // Fractions of a particle carry over between frames: at 10 per second and a dt of 0.25,
        // 2.5 are owed, two are born and 0.5 waits. The frame that reaches the duration still
        // emits its share.
        owed_ += rateOverTime * dt;
        int due = int(owed_);
        owed_ -= float(due);
        if (due > 0) Emit(due);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
