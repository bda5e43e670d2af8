#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/demos/WheelLooks.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/scene/kit/Models.h"
#include "tests/support/GameFixture.h"

namespace {

// The car demo as a window builds it, drawn from the shipped models.
class CarDemo : public testing_support::GameFixture {
protected:
    CarDemo()
    {
        engine::Screen::SetSize(1000, 500);
        std::string fault;
        loaded = engine::ModelLibrary::Load(Scenes::DefaultAssetDir() + "/models", Scenes::Models::Names(), fault);
        EXPECT_TRUE(loaded) << fault;
        Scenes::BuildCarDemo(scene());
        StepFrames(2);
    }
    ~CarDemo() override { engine::ModelLibrary::Clear(); }

    bool loaded = false;
};

// How far a wheel's axle is turned about the up axis from where its model has it, degrees.
float AxleTurn(const Scenes::WheelLooks::Wheel& wheel)
{
    const engine::Vec3 rest = wheel.rest * engine::Vec3(1, 0, 0), now = wheel.look->localRotation() * engine::Vec3(1, 0, 0);
    return std::fabs(std::atan2(rest.x * now.z - rest.z * now.x, rest.x * now.x + rest.z * now.z)) * 180 / 3.14159265f;
}

// The sports car's own wheels stand in for the wheel colliders': dragging sideways while
// driving turns the front pair on screen as much as their colliders, not the back pair.
TEST_F(CarDemo, TheDrawnFrontWheelsTurnWithTheSteeringAndTheBackOnesDoNot)
{
    ASSERT_TRUE(loaded);
    auto* looks = scene().FindObjectOfType<Scenes::WheelLooks>();
    ASSERT_NE(looks, nullptr);
    ASSERT_EQ(looks->wheels.size(), 4u);
    std::set<engine::Transform*> drawn;
    for (const auto& wheel : looks->wheels) drawn.insert(wheel.look);
    EXPECT_EQ(drawn.size(), 4u) << "each collider has a wheel of its own";

    const engine::Vec2 touch{500, 100};
    engine::Input::InjectTouchDown(0, touch);
    StepFrames(1);
    engine::Input::InjectTouchMove(0, touch + engine::Vec2(150, 0));
    Step(1);
    int steered = 0;
    for (const auto& wheel : looks->wheels) {
        const float angle = std::fabs(wheel.collider->steerAngle);
        if (angle > 1) ++steered;
        EXPECT_NEAR(AxleTurn(wheel), angle, 0.5f) << wheel.collider->gameObject().name;
    }
    EXPECT_EQ(steered, 2) << "the front pair steers";
    engine::Input::InjectTouchUp(0, touch + engine::Vec2(150, 0));
}

}  // namespace
