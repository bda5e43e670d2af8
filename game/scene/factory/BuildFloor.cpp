#include "game/scene/factory/BuildFloor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

void BuildFloor(engine::Scene& scene, const engine::Vec3& centre, float size)
{
    engine::GameObject& floor = scene.CreateObject("FactoryFloor");
    floor.transform().SetPosition(centre + engine::Vec3(0, -0.02f, 0));
    Models::Add(floor, engine::MeshKind::Plane, Models::Flat("Concrete", {0.62f, 0.63f, 0.62f, 1}), {size, 1, size});
}

}  // namespace Scenes
