/*
 * Aims the object along the camera's view, then rebuilds its position from the local one saved at
 * Start, which overrides whatever else moved it locally.
 */
#include "game/ui/CameraBillboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace KorvexScripts {

void CameraBillboard::Start()
{
    localStartPosition = transform().localPosition();
    mCamera = engine::Camera::main();
}

void CameraBillboard::LateUpdate()
{
    if (!mCamera) mCamera = engine::Camera::main();   // a camera that went live after this started
    if (!mCamera) return;
    engine::Transform& t = transform();
    const engine::Transform& cam = mCamera->transform();
    // The target lies one camera-forward from the object, not at the camera, so several labels
    // stay parallel instead of each turning towards the lens.
    t.LookAt(t.position() + cam.forward(), cam.up());
    if (!BillboardX || !BillboardY || !BillboardZ) {
        const engine::Vec3 e = t.eulerAngles();
        t.SetEulerAngles({BillboardX ? e.x : 0, BillboardY ? e.y : 0, BillboardZ ? e.z : 0});
    }
    t.SetLocalPosition(localStartPosition);
    t.Translate(t.forward() * OffsetToCamera);
}

}  // namespace KorvexScripts
