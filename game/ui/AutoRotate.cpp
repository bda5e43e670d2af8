/*
 * Turns the object each frame about the axis that Start looked up from the chosen value.
 */
#include "game/ui/AutoRotate.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace KorvexScripts {

engine::Vec3 AutoRotate::AxisOf(AllAxis axis)
{
    switch (axis) {
    case AllAxis::Xcw: return {1, 0, 0};
    case AllAxis::Xr: return {-1, 0, 0};
    case AllAxis::Ycw: return {0, 1, 0};
    case AllAxis::Yr: return {0, -1, 0};
    case AllAxis::Zcw: return {0, 0, 1};
    case AllAxis::Zr: return {0, 0, -1};
    }
    return engine::Vec3(0);
}

void AutoRotate::Update()
{
    if (_dir == engine::Vec3(0)) return;
    // Scaled by frame time, so the rate does not depend on the frame rate: 90 degrees per second
    // over 0.02 s is 1.8 degrees.
    const engine::Quat turn = engine::Math::AngleAxis(_speed * engine::Time::deltaTime(), _dir);
    engine::Transform& t = transform();
    // The side of the product picks the frame: on the right the turn acts about the object's own
    // axes, on the left about the world's.
    if (_space == Space::Self)
        t.SetLocalRotation(t.localRotation() * turn);
    else
        t.SetRotation(turn * t.rotation());
}

}  // namespace KorvexScripts
