/*
 * Aims the mouse through a camera ten units up that looks straight down, and checks what QuickRay
 * reports. An injected mouse position takes a frame step to arrive; QuickInput then gives it out
 * and QuickRay casts through it from the camera passed in. The hit is returned and also kept in
 * the shared _hit.
 */
#include "game/utils/QuickRay.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/utils/QuickInput.h"
#include "tests/support/GameFixture.h"

using PellanUtils::QuickInput;
using PellanUtils::QuickRay;

namespace {
class QuickRayTest : public testing_support::GameFixture {
protected:
    engine::Camera* camera = nullptr;

    QuickRayTest()
    {
        auto& eye = scene().CreateObject("Camera");
        eye.transform().SetPosition({0, 10, 0});
        eye.transform().SetEulerAngles({90, 0, 0});   // looking straight down
        camera = &eye.AddComponent<engine::Camera>();
    }
};
}  // namespace

TEST_F(QuickRayTest, ThePointerRayFindsTheFloorAndTakesTheGivenHeight)
{
    auto& floor = scene().CreateObject("Floor");
    floor.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    // A box one unit thick centred at -0.5 has its top at y = 0, where the ray should land.
    floor.transform().SetPosition({0, -0.5f, 0});
    engine::Input::InjectMousePosition({640, 360});   // the middle of the camera's 1280 x 720
    StepFrames(1);

    EXPECT_EQ(QuickInput::GetMouse(), engine::Vec2(640, 360));
    EXPECT_EQ(QuickInput::mousePos, engine::Vec2(640, 360));
    // The floor is met at y = 0, yet the result has y = 2: the second argument replaces the height
    // of the hit.
    engine::Vec3 p = QuickRay::Point(*camera, 2);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_EQ(p.y, 2);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_EQ(QuickRay::Object(*camera).collider, floor.GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(QuickRay::_hit.point.y, 0, 1e-3f);
}

TEST_F(QuickRayTest, ARayThatMeetsNothingGivesAnEmptyHit)
{
    engine::Input::InjectMousePosition({10, 10});
    StepFrames(1);
    EXPECT_EQ(QuickRay::Object(*camera).collider, nullptr);
    EXPECT_EQ(QuickRay::Point(*camera, 1.5f), engine::Vec3(0, 1.5f, 0));
}
