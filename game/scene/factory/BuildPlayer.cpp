/*
 * Puts the player together: a root with the rigid body, capsule, animator and PlayerController,
 * and around it the figure, magnet, pull field, carriers and labels. The animator is made before
 * the controller, which is given a pointer to it. The magnet and carriers are stored both in the
 * controller and in the returned PlayerParts. Tutorial steps come in as numbers and leave as
 * completers, on the carriers for deliveries and on the root for the rest.
 */
#include "game/scene/factory/BuildPlayer.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/player/PlayerController.h"
#include "game/scene/kit/Figures.h"
#include "game/scene/kit/Models.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kState = engine::Animator::StringToHash("State");

// A caption over the player's head, big enough to read from the follow view (about
// 20 px high at 1280 × 720), dark-edged like every world caption.
GameObject& Label(GameObject& player, const std::string& name, const std::string& text, float height, engine::Vec4 colour)
{
    GameObject& label = player.scene().CreateObject(name, &player);
    label.transform().SetLocalPosition({0, height, 0});
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = {2.4f, 0.6f};
    auto& caption = label.AddComponent<engine::Text>();
    caption.text = text;
    caption.fontSize = 0.5f;
    caption.color = colour;
    // The labels start switched off. The object is returned and not its Text, so a caller can
    // switch the whole label or fetch the Text from it.
    label.SetActive(false);
    return label;
}

void Figure(GameObject& player, engine::Animator& animator)
{
    engine::Transform& body = Figures::Body(player, animator, "worker", "Worker", {0.95f, 0.6f, 0.15f, 1}, 0.8f, 0.08f);
    Figures::CarryPose(animator, body);
    animator.AddClip(kState, body, [](const engine::ClipInput& in) {
        engine::ClipPose pose;
        // Any value above 0.5 counts as holding and pitches the body by 6 degrees; otherwise the
        // default pose goes back unchanged.
        if (in.value > 0.5f) pose.eulerDegrees.x = 6;   // leaning into what it holds
        return pose;
    });
}

}  // namespace

PlayerParts BuildPlayer(engine::Scene& scene, const Vec3& at, const PlayerSteps& steps, const CarriedStack& stack)
{
    GameObject& root = scene.CreateObject("Player");
    root.tag = FactoryNames::kPlayerTag;
    root.layer = kPlayerLayer;
    root.transform().SetPosition(at);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = 70;
    body.useGravity = false;   // it walks on the factory floor and never leaves it
    // With height and rotation frozen, a collision can only slide the body across the floor, not
    // lift, tip or spin it.
    body.constraints = engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // Half the height, so the capsule's foot is at the root's origin and `at` is a point on the
    // floor.
    capsule.center = {0, 0.9f, 0};

    auto& animator = root.AddComponent<engine::Animator>();
    Figure(root, animator);

    PlayerParts parts;
    auto& player = root.AddComponent<Player::PlayerController>();
    parts.player = &player;
    player.characterAnimator = &animator;
    parts.magnet = player.myMagnet = &Figures::Magnet(root, Player::PlayerController::kMagnetOutScale.x);
    parts.magnet->isPlayer = true;

    // The magnet's pull field: a pale ball that grows and shrinks with the magnet.
    GameObject& field = scene.CreateObject("MagnetEffect", &root);
    field.transform().SetLocalPosition({0, 1.1f, 1.4f});
    // At zero scale nothing of the ball shows until the scale is raised.
    field.transform().SetLocalScale(0);
    Models::Add(field, engine::MeshKind::Sphere, Models::Flat("MagnetField", {0.6f, 0.8f, 1, 0.35f}), Vec3(5));
    auto& effect = field.AddComponent<engine::ParticleSystem>();
    effect.startColor = {0.6f, 0.8f, 1, 1};
    player.myMagnetEffect = &effect;

    // Only the flag differs between the two calls: false gives the box carrier, true the barrel
    // one.
    parts.boxCarrier = player.myCarrier = &Figures::Carrier(root, false, stack);
    parts.barrelCarrier = player.myBarrelCarrier = &Figures::Carrier(root, true, stack);
    for (Player::BoxCarryController* carrier : {parts.boxCarrier, parts.barrelCarrier}) {
        carrier->isPlayer = true;
        // Both carriers get the same step, so a delivery of either load can complete it.
        carrier->indicatorCompleter = Figures::StepCompleter(carrier->gameObject(), steps.delivery);
    }
    const engine::Vec4 full{1, 0.3f, 0.22f, 1};
    // MAX and the load text share the height 2.1 and would overlap if both were on. FULL sits 0.5
    // higher, leaving room for one of them below it.
    player.maxText = &Label(root, FactoryNames::kMagnetFull, "MAX", 2.1f, full);
    player.magnetLoadText = Label(root, "MagnetLoadText", "", 2.1f, {1, 1, 1, 1}).GetComponent<engine::Text>();
    player.boxMaxText = &Label(root, FactoryNames::kCarrierFull, "FULL", 2.6f, full);
    // The field without a prefix belongs to the metal pile; the paint pile has its own below.
    player.indicatorCompleter = Figures::StepCompleter(root, steps.magnetFull);
    player.paintPileIndicatorCompleter = Figures::StepCompleter(root, steps.paintPileFull);
    player.boxIndicatorCompleter = Figures::StepCompleter(root, steps.boxes);
    player.barrelIndicatorCompleter = Figures::StepCompleter(root, steps.barrels);
    return parts;
}

}  // namespace Scenes
