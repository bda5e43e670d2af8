#include "game/scene/kit/BuilderKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Scenes {

engine::GameObject& BuilderKit::Point(engine::GameObject& parent, const std::string& name, const engine::Vec3& at)
{
    engine::GameObject& point = parent.scene().CreateObject(name, &parent);
    point.transform().SetLocalPosition(at);
    return point;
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
    return Trigger(object, size, {0, size.y / 2, 0});
}

}  // namespace Scenes
