/*
 * Places a navmesh source box in the world and marks the navmesh dirty whenever the component is
 * switched on or off.
 */
#include "engine/nav/NavMeshVolume.h"

#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/Systems.h"

namespace engine {

OrientedBox NavMeshVolume::worldBox() const
{
    const Transform& t = transform();
    // The absolute value keeps the half extents positive under a mirrored scale.
    return {t.TransformPoint(center), t.rotation(), glm::abs(size * t.lossyScale()) * 0.5f};
}

void NavMeshVolume::OnEnable() { Systems::current().get<NavMeshSystem>().MarkDirty(); }
void NavMeshVolume::OnDisable() { Systems::current().get<NavMeshSystem>().MarkDirty(); }

}  // namespace engine
