/*
 * Checks that switching on a spray plays each of its effects once, tinted with one of the colours
 * passed in, and that an empty colour list changes no colour but still plays.
 */
#include "game/area/SprayController.h"

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class SprayControllerTest : public testing_support::SceneFixture {};

TEST_F(SprayControllerTest, EveryEffectPlaysInOneOfTheGivenColours)
{
    auto& spray = scene().CreateObject("Spray").AddComponent<EnvironmentObjects::SprayController>();
    for (int i = 0; i < 6; ++i) spray.particles.push_back(&scene().CreateObject("Nozzle").AddComponent<engine::ParticleSystem>());
    const std::vector<engine::Vec4> colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    spray.SprayOn(colors);
    for (auto* p : spray.particles) {
        EXPECT_EQ(p->playCount(), 1);
        // The check leaves open which colour an effect gets; either of the two passes.
        EXPECT_TRUE(p->startColor == colors[0] || p->startColor == colors[1]);
    }
    // Without colours the effects keep their own.
    spray.particles[0]->startColor = {0, 1, 0, 1};
    spray.SprayOn({});
    EXPECT_EQ(spray.particles[0]->startColor, engine::Vec4(0, 1, 0, 1));
    EXPECT_EQ(spray.particles[0]->playCount(), 2);
}

}  // namespace
