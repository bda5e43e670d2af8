/*
 * Turns the pointer position into a camera ray and casts it, leaving each stage in shared statics
 * that the next call overwrites.
 */
#include "game/utils/QuickRay.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace PellanUtils {

engine::RaycastHit QuickRay::Object(const engine::Camera& camera)
{
    _ray = camera.ScreenPointToRay(engine::Input::pointerPosition());
    _hit = engine::Physics::Raycast(_ray.origin, _ray.direction).value_or(engine::RaycastHit{});
    return _hit;
}

engine::Vec3 QuickRay::Point(const engine::Camera& camera, float height)
{
    // After a miss this is a default hit's point, so only the height set below carries meaning.
    _pos = Object(camera).point;
    _pos.y = height;
    return _pos;
}

}  // namespace PellanUtils
