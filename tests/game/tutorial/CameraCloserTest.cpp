/*
 * Checks that a CameraCloser switches its object off after `closeTimer` seconds, counted afresh
 * from each switch-on.
 */
#include "game/tutorial/CameraCloser.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class CameraCloserTest : public testing_support::SceneFixture {};

TEST_F(CameraCloserTest, EachSwitchOnGetsItsFullTime)
{
    engine::GameObject* camera;
    {
        engine::Scene::BuildScope build(scene());
        camera = &scene().CreateObject("StepCamera");
        camera->AddComponent<Tutorial::CameraCloser>().closeTimer = 1.0f;
    }
    Step(0.5);
    camera->SetActive(false);
    camera->SetActive(true);   // switched on again half way
    // Now 1.1 s have passed since the build but only 0.6 s since the second switch-on, so a
    // surviving first wait would show here.
    Step(0.6);
    EXPECT_TRUE(camera->activeSelf()) << "the first wait must not cut the second short";
    Step(0.5);
    EXPECT_FALSE(camera->activeSelf());
}

}  // namespace
