/*
 * Connects the template car's scene objects to QuickCar's static controls. Start resets the old
 * drive state, gathers the wheels and the joystick, and decides whether the car can drive; each
 * physics step then either brakes or applies gas and steering. QuickCar reads the same static
 * wheel list and joystick, so they have to be filled before it is called.
 */
#include "game/utils/templates/CarController.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/utils/templates/QuickCar.h"

namespace PellanUtils::CarController {

CarController::~CarController()
{
    // The static wheels belong to this car's objects, which go with it.
    if (drivable_) {
        _wheels.clear();
        _joystick = nullptr;
    }
}

void CarController::Start()
{
    QuickCar::Reset();
    _wheels.clear();
    // Walks depth first with children in order, so the scene hierarchy decides which two wheels
    // come first and steer.
    std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
        for (engine::Transform* child : t.children()) {
            for (engine::WheelCollider* wheel : child->gameObject().GetComponents<engine::WheelCollider>()) _wheels.push_back(wheel);
            collect(*child);
        }
    };
    collect(transform());
    _joystick = gameObject().scene().FindObjectOfType<engine::FloatingJoystick>(true);
    drivable_ = _wheels.size() >= QuickCar::kSteeredWheels;
    if (!drivable_) {
        engine::Log::Error("CarController on '" + gameObject().name + "': needs at least two wheel colliders among its children (the first two steer), has " +
                           std::to_string(_wheels.size()) + "; the car stays still");
        _wheels.clear();
    }
}

void CarController::FixedUpdate()
{
    if (!drivable_) return;
    if (!engine::Input::GetPointer()) {
        QuickCar::Break(5);
    } else {
        // Torque grows by 1 per step, so the default limit of 200 takes 200 steps from rest.
        QuickCar::Gas(_maxSpeed, 1);
        QuickCar::Steer(30);
    }
}

}  // namespace PellanUtils::CarController
