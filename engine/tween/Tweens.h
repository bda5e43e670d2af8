#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tween factories. Each starts a tween on game time and returns it for chaining;
// the default ease is out-quad. Tweens on one object run independently of each other.
class Tweens {
public:
    static Tween& Move(Transform& t, const Vec3& to, float duration);
    static Tween& MoveX(Transform& t, float to, float duration);
    static Tween& MoveY(Transform& t, float to, float duration);
    static Tween& MoveZ(Transform& t, float to, float duration);
    static Tween& LocalMove(Transform& t, const Vec3& to, float duration);
    static Tween& LocalMoveX(Transform& t, float to, float duration);
    static Tween& LocalMoveY(Transform& t, float to, float duration);
    static Tween& LocalMoveZ(Transform& t, float to, float duration);
    // Hops to `to` in `jumps` arcs; each arc rises `power` above the straight line.
    static Tween& Jump(Transform& t, const Vec3& to, float power, int jumps, float duration);
    static Tween& LocalJump(Transform& t, const Vec3& to, float power, int jumps, float duration);
    static Tween& Scale(Transform& t, const Vec3& to, float duration);
    static Tween& Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    // To Euler angles in degrees, the shortest way round.
    static Tween& Rotate(Transform& t, const Vec3& toDegrees, float duration);
    static Tween& LocalRotate(Transform& t, const Vec3& toDegrees, float duration);
    static Tween& RotateTo(Transform& t, const Quat& to, float duration);
    // Any float: from -> to through a setter (fills, colours, material values).
    static Tween& Float(float from, float to, float duration, std::function<void(float)> set, Transform* owner = nullptr);

    static int Kill(Transform& t, bool complete = false);

private:
    static Tween& MoveAxis(Transform& t, int axis, float to, float duration, bool local);
};

}  // namespace engine
