/*
 * Builds each tween from closures: one records the start value once the delay has run out, the
 * other writes the blend of start and target at each eased progress. The start value sits in a
 * shared_ptr because the runner's tween stores the two closures separately, and the second must
 * see what the first wrote. Start hands the tween to the current TweenRunner, which has to exist
 * by then. The closures hold the Transform by reference, so it must outlive every call to them.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
TweenHandle Start(Transform* target, float duration, Tween::Begin begin, Tween::Apply apply)
{
    return TweenRunner::current().Add(std::make_unique<Tween>(target, duration, std::move(begin), std::move(apply)));
}

// p is not clamped: an ease that passes 1, such as OutBack, carries the value beyond b before it
// returns.
Vec3 LerpV(const Vec3& a, const Vec3& b, float p) { return a + (b - a) * p; }

// Height of the hop at eased progress p: `jumps` parabolas, each peaking at `power`.
float Hop(float p, float power, int jumps)
{
    // No height at either end, so a jump leaves and lands on the straight line; progress past 1
    // from an overshooting ease stays flat as well.
    if (jumps <= 0 || p <= 0 || p >= 1) return 0;
    float f = p * float(jumps);
    // Keeps the progress within the current hop. With 2 jumps, p = 0.25 gives f = 0.5, u = 0 and
    // the full power; p = 0.5 wraps f to 0, so u = -1 and the height is 0 between the hops.
    f -= std::floor(f);
    float u = 2 * f - 1;
    return power * (1 - u * u);
}
}  // namespace

TweenHandle Tweens::Move(Transform& t, const Vec3& to, float duration)
{
    auto from = std::make_shared<Vec3>();
    return Start(&t, duration, [&t, from] { *from = t.position(); }, [&t, from, to](float p) { t.SetPosition(LerpV(*from, to, p)); });
}

TweenHandle Tweens::LocalMove(Transform& t, const Vec3& to, float duration)
{
    auto from = std::make_shared<Vec3>();
    return Start(&t, duration, [&t, from] { *from = t.localPosition(); },
                 [&t, from, to](float p) { t.SetLocalPosition(LerpV(*from, to, p)); });
}

TweenHandle Tweens::MoveAxis(Transform& t, int axis, float to, float duration, bool local)
{
    auto from = std::make_shared<float>();
    return Start(
        &t, duration, [&t, from, axis, local] { *from = (local ? t.localPosition() : t.position())[axis]; },
        [&t, from, axis, to, local](float p) {
            // The whole vector is read afresh at each step and only one axis replaced, so MoveX
            // and MoveY can run together on one object without undoing each other.
            Vec3 v = local ? t.localPosition() : t.position();
            v[axis] = *from + (to - *from) * p;
            local ? t.SetLocalPosition(v) : t.SetPosition(v);
        });
}

TweenHandle Tweens::MoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d, false); }
TweenHandle Tweens::MoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d, false); }
TweenHandle Tweens::MoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d, false); }
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d, true); }
TweenHandle Tweens::LocalMoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d, true); }
TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d, true); }

TweenHandle Tweens::Jump(Transform& t, const Vec3& to, float power, int jumps, float duration)
{
    auto from = std::make_shared<Vec3>();
    return Start(&t, duration, [&t, from] { *from = t.position(); }, [&t, from, to, power, jumps](float p) {
        Vec3 v = LerpV(*from, to, p);
        v.y += Hop(p, power, jumps);
        t.SetPosition(v);
    });
}

TweenHandle Tweens::LocalJump(Transform& t, const Vec3& to, float power, int jumps, float duration)
{
    auto from = std::make_shared<Vec3>();
    return Start(&t, duration, [&t, from] { *from = t.localPosition(); }, [&t, from, to, power, jumps](float p) {
        Vec3 v = LerpV(*from, to, p);
        // The height goes onto the local y, so the hop follows the parent's axes rather than the
        // world's.
        v.y += Hop(p, power, jumps);
        t.SetLocalPosition(v);
    });
}

TweenHandle Tweens::Scale(Transform& t, const Vec3& to, float duration)
{
    auto from = std::make_shared<Vec3>();
    return Start(&t, duration, [&t, from] { *from = t.localScale(); }, [&t, from, to](float p) { t.SetLocalScale(LerpV(*from, to, p)); });
}

TweenHandle Tweens::RotateTo(Transform& t, const Quat& to, float duration)
{
    auto from = std::make_shared<Quat>();
    return Start(&t, duration, [&t, from] { *from = t.rotation(); }, [&t, from, to](float p) { t.SetRotation(Math::Slerp(*from, to, p)); });
}

// The angles become a single orientation first, so whole turns are lost: 370 degrees ends up as a
// turn to 10.
TweenHandle Tweens::Rotate(Transform& t, const Vec3& toDegrees, float duration) { return RotateTo(t, Math::Euler(toDegrees), duration); }

TweenHandle Tweens::LocalRotate(Transform& t, const Vec3& toDegrees, float duration)
{
    auto from = std::make_shared<Quat>();
    Quat to = Math::Euler(toDegrees);
    return Start(&t, duration, [&t, from] { *from = t.localRotation(); },
                 [&t, from, to](float p) { t.SetLocalRotation(Math::Slerp(*from, to, p)); });
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> set, Transform* owner)
{
    // The start is given, so there is nothing to capture and begin is null. Without an owner the
    // tween has no target, and Kill on a transform never matches it.
    return Start(owner, duration, nullptr, [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

int Tweens::Kill(Transform& t, bool complete) { return TweenRunner::current().KillAll(t, complete); }

}  // namespace engine
