/*
 * Checks that the effects container moves a particle system to a target's position and plays it
 * once, with the level-up effect also taking the scale it is given.
 */
#include "game/core/ParticleContainer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class ParticleContainerTest : public testing_support::SceneFixture {};

TEST_F(ParticleContainerTest, EffectsPlayAtThePointGivenAndTheLevelUpTakesItsScale)
{
    General::ParticleContainer* effects;
    engine::GameObject* station;
    {
        engine::Scene::BuildScope build(scene());
        auto& holder = scene().CreateObject("Effects");
        holder.transform().SetLocalScale(2.0f);   // the effects sit under a scaled holder
        effects = &holder.AddComponent<General::ParticleContainer>();
        effects->puffEffect = &scene().CreateObject("Puff", &holder).AddComponent<engine::ParticleSystem>();
        effects->levelUpEffect = &scene().CreateObject("LevelUp", &holder).AddComponent<engine::ParticleSystem>();
        station = &scene().CreateObject("Station");
        station->transform().SetPosition({4, 1, -3});
    }
    effects->PlayLevelUpEffect(station->transform(), engine::Vec3(2.5f));
    EXPECT_EQ(effects->levelUpEffect->playCount(), 1);
    // The given scale goes in as the local one, so the holder's factor of 2 is not divided out.
    EXPECT_EQ(effects->levelUpEffect->transform().localScale(), engine::Vec3(2.5f));
    // World positions are compared, within a small tolerance. If the station's (4, 1, -3) were set
    // as a local position, the scaled holder would turn it into (8, 2, -6).
    EXPECT_NEAR(engine::Math::Distance(effects->levelUpEffect->transform().position(), station->transform().position()), 0, 1e-5);

    effects->PlayPuffEffect(station->transform());
    EXPECT_EQ(effects->puffEffect->playCount(), 1);
    EXPECT_NEAR(engine::Math::Distance(effects->puffEffect->transform().position(), station->transform().position()), 0, 1e-5);
}

}  // namespace
