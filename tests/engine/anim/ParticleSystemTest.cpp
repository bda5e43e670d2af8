/*
 * Checks an effect from Play to its end: a single burst, a steady loop, and a run with simulation
 * off, where the timing goes on but no particles are made. The simulating switch is static and
 * shared by every effect, so the test that turns it off has to turn it on again.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::SceneFixture {
protected:
    GameObject& effect = scene().CreateObject("Puff");
    ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlayShowsABurstThatFliesOutAndEnds)
{
    particles.burstCount = 20;
    particles.coneAngle = 30;
    particles.startColor = {1, 0, 0, 1};
    effect.transform().SetPosition({3, 0, 0});
    particles.Play();
    ASSERT_TRUE(particles.isPlaying());
    ASSERT_EQ(particles.particleCount(), 20);

    Step(0.1);
    for (const auto& p : particles.particles()) {
        EXPECT_EQ(p.color, Vec4(1, 0, 0, 1));
        Vec3 flown = p.position - Vec3(3, 0, 0);
        // Within the cone about up (gravity bends it only a little this early).
        EXPECT_GT(flown.y, 0.0f);
        // Ten degrees wider than the cone to leave room for gravity: at a height of 1 a particle
        // may be 0.84 out, where the cone's own edge is at 0.58.
        EXPECT_LT(glm::length(Vec2(flown.x, flown.z)), flown.y * std::tan(40 * Math::Deg2Rad));
    }

    Step(1.0);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingEffectEmitsUntilStoppedAndSwitchingOffClearsIt)
{
    // No burst, so the count below comes from the rate alone: 50 x 0.8 = 40.
    particles.burstCount = 0;
    particles.rateOverTime = 50;
    particles.looping = true;
    particles.Play();
    Step(3);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_NEAR(particles.particleCount(), 40, 3);   // 50 a second, each lives 0.8 s

    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
    int left = particles.particleCount();
    // Shorter than a particle's life, so the oldest go while younger ones may remain: Stop ends
    // the emission, not the particles.
    Step(0.2);
    EXPECT_LT(particles.particleCount(), left);

    particles.Play();
    Step(0.5);
    effect.SetActive(false);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, SwitchedOffForAHeadlessRunEffectsEmitAndStopWithNoParticles)
{
    particles.burstCount = 5;
    particles.rateOverTime = 50;
    particles.duration = 0.5f;
    ParticleSystem::SetSimulating(false);
    particles.Play();
    Step(0.25);
    EXPECT_TRUE(particles.isEmitting());
    EXPECT_EQ(particles.particleCount(), 0);
    Step(0.5);
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_FALSE(particles.isPlaying());

    ParticleSystem::SetSimulating(true);
    particles.Play();
    EXPECT_EQ(particles.particleCount(), 5);
}

}  // namespace
