#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scene/demos/DemoKit.h"
#include "game/scene/demos/DemoLog.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/demos/RecordHolder.h"
#include "game/scene/kit/Models.h"
#include "game/ui/AutoRotate.h"
#include "game/ui/CameraBillboard.h"
#include "game/utils/character/PeMobileCharacter.h"

namespace Scenes {

// A figure on the floating joystick in a square yard seen from above, with a spinning
// marker and a label that faces the camera.
void BuildMobileDemo(engine::Scene& scene)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "mobile";
    DemoKit::Floor(scene, {30, 30});
    // The library's controller walks up the stick along -x and right along +z: seen
    // from +x, up on the stick is up the screen and right is right.
    DemoKit::MainCamera(scene, {12, 18, 0}, {0, 0, 0});

    engine::GameObject& figure = scene.CreateObject("MobileFigure");
    figure.transform().SetPosition({0, 0.05f, 0});
    auto& body = figure.AddComponent<engine::Rigidbody>();
    body.constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto& capsule = figure.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 1, 0};
    DemoKit::Dress(figure, "worker", 1.1f, {0, 0, 0}, engine::MeshKind::Capsule, {1, 2, 1}, {0.2f, 0.5f, 0.9f, 1}, {0, 1, 0});
    auto& records = figure.AddComponent<RecordHolder<PellanUtils::Character::MobileCharacterData>>();
    records.record.movementSpeed = {{6, 0}, {8, 100}, {10, 250}};
    auto& animator = figure.AddComponent<engine::Animator>();
    auto& character = figure.AddComponent<PellanUtils::Character::PeMobileCharacter>();
    character.characterData = &records.record;
    character.characterAnimator = &animator;

    engine::GameObject& marker = scene.CreateObject("Spinner");
    marker.transform().SetPosition({6, 1, 6});
    // A big cog, face up (a flat plate without the models).
    engine::GameObject& cog = DemoKit::Dress(marker, "sign_grinder", 3, {0, 0, 0}, engine::MeshKind::Cube, {1.5f, 0.3f, 1.5f}, {0.9f, 0.7f, 0.2f, 1});
    if (Models::IsModel(cog)) cog.transform().SetLocalEulerAngles({90, 0, 0});
    engine::Text& label = Models::Label(marker, "Label", {0, 1.5f, 0}, {3, 0.6f}, 0.4f, {1, 1, 1, 1});
    label.text = "Spins at 90 a second";
    label.gameObject().AddComponent<KorvexScripts::CameraBillboard>();   // stays readable while its marker spins
    auto& spin = marker.AddComponent<KorvexScripts::AutoRotate>();
    spin._axis = KorvexScripts::AutoRotate::AllAxis::Ycw;
    spin._speed = 90;

    engine::Canvas& canvas = DemoKit::Canvas(scene);
    DemoKit::Joystick(canvas);
    DemoKit::Caption(canvas, "Drag anywhere low on the screen (or WASD) to walk");

    auto& log = scene.CreateObject("DemoLog").AddComponent<DemoLog>();
    log.scene = "mobile";
    log.line = [&character, &animator] {
        const engine::Vec3 p = character.transform().position();
        char text[160];
        std::snprintf(text, sizeof text, "at (%.2f, %.2f, %.2f), blend %.2f", p.x, p.y, p.z,
                      animator.GetFloat(engine::Animator::StringToHash("Blend")));
        return std::string(text);
    };
}

}  // namespace Scenes
