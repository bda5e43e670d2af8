/*
 * Builds a first-person scene: a walled floor with crates, a player body that carries the camera,
 * and a canvas with a caption and a frame counter. The player's data records live in holder
 * components on the player itself, and the character component is given pointers to them. The log
 * line reads the character afresh at each report.
 */
#include <cstdio>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/scene/demos/DemoKit.h"
#include "game/scene/demos/DemoLog.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/demos/RecordHolder.h"
#include "game/ui/FPSCounter.h"
#include "game/utils/character/PeCharacter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Scenes {

// A walled yard to walk about in first person, with a frame counter.
void BuildFpsDemo(engine::Scene& scene)
{
    engine::Scene::BuildScope build(scene);
    scene.name = "fps";
    DemoKit::Floor(scene, {40, 40});
    for (int i = 0; i < 4; ++i) {
        // Walls 0 and 2 run along x at z = 20 and -20, walls 1 and 3 along z at x = 20 and -20,
        // which are the edges of the 40 by 40 floor.
        const float side = i < 2 ? 20.0f : -20.0f;
        const bool alongX = i % 2 == 0;
        DemoKit::Block(scene, "Wall" + std::to_string(i), alongX ? engine::Vec3(0, 1, side) : engine::Vec3(side, 1, 0),
                       alongX ? engine::Vec3(40, 2, 0.5f) : engine::Vec3(0.5f, 2, 40), {0.6f, 0.55f, 0.5f, 1});
    }
    // x goes from -10 to 10 in steps of 4 while z cycles through 6, 1 and -4; a centre at 0.5
    // rests a unit cube on the floor.
    for (int i = 0; i < 6; ++i)
        DemoKit::Block(scene, "Crate" + std::to_string(i), {-10.0f + 4.0f * float(i), 0.5f, 6.0f - float(i % 3) * 5.0f}, engine::Vec3(1),
                       {0.8f, 0.6f, 0.3f, 1}, "box", 2);

    engine::GameObject& player = scene.CreateObject("FirstPerson");
    player.transform().SetPosition({0, 0.05f, -6});
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.mass = 4;   // the authored jump force of one step lifts this about a metre
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // Half the height, so the capsule's bottom is at the player's origin and the position means
    // the feet.
    capsule.center = {0, 0.9f, 0};
    // The character only points at these records, so the holders must live as long as it does.
    auto& records = player.AddComponent<RecordHolder<PellanUtils::Character::CharacterData>>();
    auto& keys = player.AddComponent<RecordHolder<PellanUtils::Character::InputData>>();
    auto& character = player.AddComponent<PellanUtils::Character::PeCharacter>();
    character.characterData = &records.record;
    character.inputData = &keys.record;
    // Position and target are the same on purpose: MainCamera then skips LookAt and leaves the
    // camera's rotation as created.
    DemoKit::MainCamera(scene, {0, PellanUtils::Character::PeCharacter::kEyeHeight, 0}, {0, PellanUtils::Character::PeCharacter::kEyeHeight, 0},
                        &player);

    engine::Canvas& canvas = DemoKit::Canvas(scene);
    DemoKit::Caption(canvas, "WASD walk - Shift run - Ctrl duck - Space jump - the mouse looks");
    auto& fps = DemoKit::Caption(canvas, "0.0");
    fps.gameObject().name = "FpsLabel";
    // Caption puts both texts in the same place, so this one moves 60 units down.
    fps.gameObject().transform().SetLocalPosition(fps.gameObject().transform().localPosition() + engine::Vec3(0, -60, 0));
    fps.gameObject().AddComponent<KorvexScripts::FPSCounter>().fpsText = &fps;

    auto& log = scene.CreateObject("DemoLog").AddComponent<DemoLog>();
    log.scene = "fps";
    log.line = [&character] {
        const engine::Vec3 p = character.transform().position();
        char text[160];
        // A character without a camera logs a view of 0.
        std::snprintf(text, sizeof text, "at (%.2f, %.2f, %.2f), speed %.1f, view %.1f", p.x, p.y, p.z, character.currentSpeed,
                      character.currentCamera ? character.currentCamera->fieldOfView : 0.0f);
        return std::string(text);
    };
}

}  // namespace Scenes
