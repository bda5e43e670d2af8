#include <cstdio>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/scene/demos/DemoKit.h"
#include "game/scene/demos/DemoLog.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/demos/WheelLooks.h"
#include "game/scene/kit/Models.h"
#include "game/utils/templates/CarController.h"
#include "game/utils/templates/QuickCar.h"

namespace Scenes {

// The car template on a wide floor: hold the screen (or the left mouse button) to drive,
// drag sideways to steer the front wheels, let go to brake.
void BuildCarDemo(engine::Scene& scene)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "car";
    DemoKit::Floor(scene, {200, 200});
    // Stacks of tyres mark the course (orange posts without the models).
    for (int i = 0; i < 8; ++i)
        DemoKit::Block(scene, "Cone" + std::to_string(i), {-6.0f + float(i % 2) * 12.0f, 0.5f, 10.0f + 12.0f * float(i / 2)}, {0.6f, 1, 0.6f},
                       {1, 0.5f, 0.1f, 1}, "tyre_stack");

    engine::GameObject& car = scene.CreateObject("Car");
    car.transform().SetPosition({0, 0.8f, 0});
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.mass = 400;
    car.AddComponent<engine::BoxCollider>().size = {1.8f, 0.6f, 3.8f};
    // The sports car, its wheels on the ground under the wheel colliders' reach; its own
    // wheels stand in for the colliders' (drawn only without the models) and follow them.
    engine::GameObject& look =
        DemoKit::Dress(car, "car_sport_gt", 1, {0, -0.66f, 0}, engine::MeshKind::Cube, {1.8f, 0.6f, 3.8f}, {0.2f, 0.4f, 0.9f, 1});
    const bool modelled = Models::IsModel(look);
    std::vector<engine::Transform*> modelWheels;
    for (const char* part : {"Wheel0", "Wheel1", "Wheel2", "Wheel3"})
        if (engine::Transform* wheel = Models::Part(look, part)) modelWheels.push_back(wheel);
    auto& wheelLooks = car.AddComponent<WheelLooks>();
    // The first two wheels steer: the front pair.
    const engine::Vec3 wheelSpots[] = {{-0.9f, -0.2f, 1.3f}, {0.9f, -0.2f, 1.3f}, {-0.9f, -0.2f, -1.3f}, {0.9f, -0.2f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& wheel = scene.CreateObject("Wheel" + std::to_string(i), &car);
        wheel.transform().SetLocalPosition(wheelSpots[i]);
        auto& collider = wheel.AddComponent<engine::WheelCollider>();
        collider.radius = 0.4f;
        collider.suspensionSpring = 20000;
        collider.suspensionDamper = 2500;
        if (!modelled) Models::Add(wheel, engine::MeshKind::Cylinder, Models::Flat("Wheel", {0.1f, 0.1f, 0.1f, 1}), {0.8f, 0.3f, 0.8f});
        wheelLooks.Pair(collider, modelWheels);
    }
    auto& controller = car.AddComponent<PellanUtils::CarController::CarController>();
    DemoKit::MainCamera(scene, {0, 4, -9}, {0, 0, 4}, &car);

    engine::Canvas& canvas = DemoKit::Canvas(scene);
    DemoKit::Joystick(canvas);
    DemoKit::Caption(canvas, "Hold to drive - drag sideways to steer - let go to brake");

    auto& log = scene.CreateObject("DemoLog").AddComponent<DemoLog>();
    log.scene = "car";
    log.line = [&controller] {
        using PellanUtils::CarController::QuickCar;
        const engine::Vec3 p = controller.transform().position();
        char text[160];
        std::snprintf(text, sizeof text, "at (%.2f, %.2f, %.2f), torque %.0f, brake %.0f, steer %.1f", p.x, p.y, p.z, QuickCar::_torque,
                      QuickCar::_brake, QuickCar::_steer);
        return std::string(text);
    };
}

}  // namespace Scenes
