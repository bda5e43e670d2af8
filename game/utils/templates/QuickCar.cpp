/*
 * Keeps one torque, brake and steer value for the car and writes them to the wheels CarController
 * collected. Gas and Break each zero the other's value before pushing both through SetWheels, so
 * drive and brake are not applied together.
 */
#include "game/utils/templates/QuickCar.h"

#include <algorithm>

#include "engine/physics/WheelCollider.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/utils/templates/CarController.h"

namespace PellanUtils::CarController {

void QuickCar::Gas(float maxSpeed, float gasAmount)
{
    _brake = 0;
    // The inner max keeps the clamp range valid when maxSpeed is negative; no torque is allowed
    // then.
    _torque = std::clamp(_torque + gasAmount, 0.0f, std::max(0.0f, maxSpeed));
    SetWheels();
}

void QuickCar::Break(float breakAmount)
{
    _torque = 0;
    _brake = std::clamp(_brake + breakAmount, 0.0f, kMaxBrake);
    SetWheels();
}

float QuickCar::Steer(float _directionAngle)
{
    const float h = CarController::_joystick ? CarController::_joystick->Horizontal() : 0;
    _steer = h * _directionAngle;
    return _steer;
}

void QuickCar::SetWheels()
{
    auto& wheels = CarController::_wheels;
    if (wheels.size() < kSteeredWheels) return;
    for (engine::WheelCollider* wheel : wheels) {
        wheel->motorTorque = _torque;
        wheel->brakeTorque = _brake;
    }
    wheels[0]->steerAngle = Steer(30);
    wheels[1]->steerAngle = Steer(30);
}

float QuickCar::SetFree(float gasAmount)
{
    _brake = 0;
    // Easing 0.5 by 1 gives 0, not -0.5.
    if (_torque > 0) _torque = std::max(0.0f, _torque - gasAmount);
    return _torque;
}

void QuickCar::Reset()
{
    _torque = 0;
    _brake = 0;
    _steer = 0;
}

}  // namespace PellanUtils::CarController
