/*
 * Places the main camera and a virtual camera that follows the player, giving both the same
 * rotation, distance and field of view, so the main camera starts where the follow offset puts it.
 * The player must already stand in place, since its position is read here.
 */
#include "game/scene/factory/BuildCamera.h"

#include "engine/anim/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Scenes {

engine::Camera& BuildCamera(engine::Scene& scene, engine::Transform& player)
{
    const engine::Quat looking = engine::Math::LookRotation(-kFollowOffset);
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    // The pull-back is tan(25°) / tan(10°), about 2.64, so the offset of 15.5 up and 11 along z
    // becomes about 41 and 29.
    cameraObject.transform().SetPosition(player.position() + kFollowOffset * LongLensPullBack(50));
    cameraObject.transform().SetRotation(looking);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = {0.55f, 0.7f, 0.86f, 1};
    // The player hears the factory from the figure, left and right as the camera shows it.
    player.gameObject().AddComponent<engine::AudioListener>().facing = &cameraObject.transform();

    engine::GameObject& followObject = scene.CreateObject("FollowCamera");
    followObject.transform().SetRotation(looking);
    auto& follow = followObject.AddComponent<engine::VirtualCamera>();
    follow.priority = 0;
    follow.follow = &player;
    follow.followOffset = kFollowOffset;
    follow.pullBack = LongLensPullBack(50);
    follow.fieldOfView = camera.fieldOfView;
    return camera;
}

}  // namespace Scenes
