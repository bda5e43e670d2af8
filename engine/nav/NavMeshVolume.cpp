#include "engine/nav/NavMeshVolume.h"

#include "engine/loop/Application.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

OrientedBox NavMeshVolume::worldBox() const
{
    const Transform& t = transform();
    return {t.TransformPoint(center), t.rotation(), glm::abs(size * t.lossyScale()) * 0.5f};
}

void NavMeshVolume::OnEnable() { Application::current().system<NavMeshSystem>().MarkDirty(); }
void NavMeshVolume::OnDisable() { Application::current().system<NavMeshSystem>().MarkDirty(); }

}  // namespace engine
