#pragma once
#include <cstddef>

namespace PellanUtils::CarController {

// Static drive controls of the template car's wheels: motor torque grows by the gas and
// is capped at the top speed, the brake builds while the gas is off, the stick steers.
class QuickCar {
public:
    QuickCar() = delete;
    static constexpr std::size_t kSteeredWheels = 2;
    static constexpr float kMaxBrake = 5000;

    static inline float _torque = 0;
    static inline float _brake = 0;
    static inline float _steer = 0;

    static void Gas(float maxSpeed, float gasAmount);
    static void Break(float breakAmount);
    static float Steer(float _directionAngle);
    // Every wheel gets the torque and brake; the first two also the steer. With fewer
    // than two wheels nothing is set (the car refused them at start).
    static void SetWheels();
    // Eases off the gas without touching the wheels; never below no torque at all.
    static float SetFree(float gasAmount);
    // Back to standing still: every scene's car starts here.
    static void Reset();
};

}  // namespace PellanUtils::CarController
