#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

// Tween factories. Each starts a tween on game time and returns a handle to it, for
// chaining and for asking or killing it later (safe after it ended);
// the default ease is out-quad. Tweens on one object run independently of each other.
class Tweens {
public:
    static TweenHandle Move(Transform& t, const Vec3& to, float duration);
    static TweenHandle MoveX(Transform& t, float to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveZ(Transform& t, float to, float duration);
    static TweenHandle LocalMove(Transform& t, const Vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform& t, float to, float duration);
    static TweenHandle LocalMoveY(Transform& t, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float to, float duration);
    // Hops to `to` in `jumps` arcs; each arc rises `power` above the straight line.
    static TweenHandle Jump(Transform& t, const Vec3& to, float power, int jumps, float duration);
    static TweenHandle LocalJump(Transform& t, const Vec3& to, float power, int jumps, float duration);
    static TweenHandle Scale(Transform& t, const Vec3& to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    // To Euler angles in degrees, the shortest way round.
    static TweenHandle Rotate(Transform& t, const Vec3& toDegrees, float duration);
    static TweenHandle LocalRotate(Transform& t, const Vec3& toDegrees, float duration);
    static TweenHandle RotateTo(Transform& t, const Quat& to, float duration);
    // Any float: from -> to through a setter (fills, colours, material values).
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> set, Transform* owner = nullptr);

    static int Kill(Transform& t, bool complete = false);

private:
    static TweenHandle MoveAxis(Transform& t, int axis, float to, float duration, bool local);
};

}  // namespace engine
