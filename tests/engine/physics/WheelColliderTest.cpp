/*
 * Drops a box car on four sprung wheels onto a flat road, then drives and brakes it by setting
 * torques on the wheels alone. One test carries the same car through three stages, so each stage
 * starts from the state the last one left: settled on its springs, then rolling, then stopped.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using physics_test::Box;

namespace {

using Wheels = testing_support::SceneFixture;

TEST_F(Wheels, MotorDrivesTheCarForwardAndTheBrakeStopsIt)
{
    Box(scene(), "Road", {0, -0.5f, 0}, {200, 1, 200});
    BoxCollider& car = Box(scene(), "Car", {0, 1, 0}, {1.6f, 0.4f, 3});
    auto& body = car.gameObject().AddComponent<Rigidbody>();
    body.mass = 200;
    std::vector<WheelCollider*> wheels;
    // The wheels are children of the car at its four corners, and only the car carries a
    // Rigidbody, so what the wheels do shows in the car's own height and velocity.
    for (Vec3 at : {Vec3(-0.8f, 0, 1.2f), Vec3(0.8f, 0, 1.2f), Vec3(-0.8f, 0, -1.2f), Vec3(0.8f, 0, -1.2f)}) {
        GameObject& w = scene().CreateObject("Wheel", &car.gameObject());
        w.transform().SetLocalPosition(at);
        auto& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = 0.35f;
        wheel.suspensionSpring = 20000;
        wheel.suspensionDamper = 2000;
        wheels.push_back(&wheel);
    }
    Step(2);
    for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
    float restY = car.transform().position().y;
    EXPECT_GT(restY, 0.35f);   // held up by the suspension, not lying on the road
    EXPECT_LT(restY, 0.8f);

    for (auto* w : wheels) w->motorTorque = 200;
    Step(2);
    float speed = body.velocity().z;
    EXPECT_GT(speed, 1.0f);
    EXPECT_NEAR(body.velocity().x, 0, 0.05f);
    EXPECT_GT(wheels[0]->rpm(), 0);

    // The motor is cut along with braking. The check at the end is two-sided, so a brake that
    // pushed the car backwards past rest would fail it too.
    for (auto* w : wheels) {
        w->motorTorque = 0;
        w->brakeTorque = 2000;
    }
    Step(2);
    EXPECT_NEAR(body.velocity().z, 0, 0.05f);
}

}  // namespace
