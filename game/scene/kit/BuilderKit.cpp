/*
 * Builds the small objects a scene is put together from, each one resting on the simpler one
 * before it. Point creates the named child and places it, Solid gives such a point a box collider,
 * and Part starts from either and hangs the drawn mesh beneath it. The trigger helpers create no
 * object; they add a volume to one the caller already has.
 */
#include "game/scene/kit/BuilderKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/scene/kit/Models.h"

namespace Scenes {

engine::GameObject& BuilderKit::Point(engine::GameObject& parent, const std::string& name, const engine::Vec3& at)
{
    engine::GameObject& point = parent.scene().CreateObject(name, &parent);
    point.transform().SetLocalPosition(at);
    return point;
}

engine::GameObject& BuilderKit::Part(engine::GameObject& parent, const std::string& name, const engine::Vec3& at, engine::MeshKind mesh,
                                     std::shared_ptr<engine::Material> material, const engine::Vec3& size, bool solid)
{
    // The size goes to the collider and to the mesh child separately, never to the part's own
    // scale, so children added later are not stretched.
    engine::GameObject& part = solid ? Solid(parent, name, at, size) : Point(parent, name, at);
    Models::Add(part, mesh, std::move(material), size);
    return part;
}

engine::GameObject& BuilderKit::Solid(engine::GameObject& parent, const std::string& name, const engine::Vec3& at, const engine::Vec3& size)
{
    engine::GameObject& part = Point(parent, name, at);
    part.AddComponent<engine::BoxCollider>().size = size;
    return part;
}

engine::BoxCollider& BuilderKit::Trigger(engine::GameObject& object, const engine::Vec3& size, const engine::Vec3& center)
{
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = size;
    volume.center = center;
    return volume;
}

engine::BoxCollider& BuilderKit::FloorTrigger(engine::GameObject& object, const engine::Vec3& size)
{
    // A height of 2 puts the centre at 1, so the volume spans 0 to 2 above the origin.
    return Trigger(object, size, {0, size.y / 2, 0});
}

}  // namespace Scenes
