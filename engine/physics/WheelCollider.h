#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A ray-cast wheel: each fixed step it looks down its suspension for ground and pushes
// the body it is attached to with spring, drive, brake and grip forces. It has no solid
// of its own. Torques in newton metres, steering in degrees about the wheel's up axis.
class WheelCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float suspensionSpring = 35000.0f;   // newtons per metre of compression
    float suspensionDamper = 4500.0f;    // newtons per metre per second
    float forwardGrip = 1.0f;            // friction coefficient along the wheel
    float sidewaysGrip = 1.0f;           // friction coefficient across it
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;

    ColliderShape ShapeAt(const Vec3&) const override { return {}; }
    Bounds bounds() const override;

    bool isGrounded() const { return grounded_; }
    float rpm() const { return rpm_; }
    // Where the wheel's centre sits after the suspension settled (world space).
    Vec3 wheelPosition() const { return wheelPosition_; }

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    float rpm_ = 0;
    Vec3 wheelPosition_{0};
};

}  // namespace engine
