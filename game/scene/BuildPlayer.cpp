/*
 * Assembles the player: a root with its physics body and animator, and under it the visible body,
 * magnet, pull field, two carriers, labels and tutorial completers. The tools and labels start
 * hidden, at scale 0 or switched off, and PlayerController brings them out at run time through the
 * pointers set here. Capacities are not set here; they come from the player's levels through
 * CheckDataLevels. The returned parts point at the same components the controller uses.
 */
#include "game/scene/BuildPlayer.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/PieceType.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/player/PlayerController.h"
#include "game/scene/Figures.h"
#include "game/scene/Models.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

// Has to be the same name that PlayerController sets and Figures::Body registers, or the leaning
// clip would not follow the held tools.
constexpr int kState = engine::Animator::StringToHash("State");
constexpr int kStackSlots = 12;   // the most boxes the carrying upgrades allow

// A child of the player, so the caption travels with it. It starts switched off, and
// PlayerController toggles the whole object.
GameObject& Label(GameObject& player, const std::string& name, const std::string& text, float height)
{
    GameObject& label = player.scene().CreateObject(name, &player);
    label.transform().SetLocalPosition({0, height, 0});
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.sizeDelta = {1.6f, 0.4f};
    auto& caption = label.AddComponent<engine::Text>();
    caption.text = text;
    caption.fontSize = 0.3f;
    caption.color = {1, 0.25f, 0.2f, 1};
    label.SetActive(false);
    return label;
}

Player::MagnetController& Magnet(GameObject& player)
{
    GameObject& object = player.scene().CreateObject("Magnet", &player);
    object.tag = "Magnet";
    object.transform().SetLocalPosition({0, 1.1f, 0.9f});
    object.transform().SetLocalScale(0);   // put away until the player stands at a pile
    auto& volume = object.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 2.0f;
    Models::Add(object, engine::MeshKind::Cylinder, Models::Flat("Magnet", {0.8f, 0.15f, 0.15f, 1}), {0.9f, 0.25f, 0.9f});
    // maxCapacity stays 0 here, so the magnet takes no pieces until CheckDataLevels has run.
    auto& magnet = object.AddComponent<Player::MagnetController>();
    magnet.isPlayer = true;
    // A child of the magnet, so its offset scales along: with the magnet out at 0.6, the 0.6 set
    // below becomes 0.36 ahead of the magnet's centre.
    magnet.attractPoint = &player.scene().CreateObject("AttractPoint", &object).transform();
    magnet.attractPoint->SetLocalPosition({0, 0, 0.6f});
    return magnet;
}

// A carried stack in front of the figure; slot i sits one box height above slot i - 1.
Player::BoxCarryController& Carrier(GameObject& player, bool barrels, int deliveryStep)
{
    GameObject& object = player.scene().CreateObject(barrels ? "BarrelCarrier" : "BoxCarrier", &player);
    object.tag = "CarryController";
    object.transform().SetLocalPosition({0, 0.8f, 0.65f});
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.8f, 1.2f, 0.8f};
    auto& carrier = object.AddComponent<Player::BoxCarryController>();
    carrier.pieceType = barrels ? General::PieceType::PaintPiece : General::PieceType::MetalPiece;
    carrier.isBarrelCarrier = barrels;
    carrier.isPlayer = true;
    carrier.indicatorCompleter = Figures::StepCompleter(object, deliveryStep);
    auto look = barrels ? Models::Flat("CarriedBarrel", {0.2f, 0.45f, 0.85f, 1}) : Models::Flat("CarriedBox", {0.6f, 0.42f, 0.25f, 1});
    // The stack sways: each slot is a light body welded to the one below, the lowest to
    // a kinematic body that walks with the figure. Slots fill from the bottom, so the
    // shown ones always form an unbroken chain.
    engine::Rigidbody* below = &object.AddComponent<engine::Rigidbody>();
    // Kinematic, so the pull of the swaying slots cannot drag the carrier out of the figure's
    // hands.
    below->isKinematic = true;
    for (int i = 0; i < kStackSlots; ++i) {
        GameObject& slot = player.scene().CreateObject("Slot" + std::to_string(i), &object);
        // The 0.46 step leaves a gap of 0.01 between boxes 0.45 high; slot 0 sits at 0, slot 1 at
        // 0.46 and slot 11 at 5.06.
        slot.transform().SetLocalPosition({0, 0.46f * float(i), 0});
        Models::Add(slot, barrels ? engine::MeshKind::Cylinder : engine::MeshKind::Cube, look, {0.45f, 0.45f, 0.45f});
        auto& body = slot.AddComponent<engine::Rigidbody>();
        body.mass = 0.2f;
        auto& joint = slot.AddComponent<engine::FixedJoint>();
        joint.connectedBody = below;
        // Joint and slot are appended in the same pass, so joints[i] always belongs to boxes[i];
        // code that walks both lists by index relies on that.
        carrier.joints.push_back(&joint);
        // Moves up only after the joint is connected; done earlier, the slot would be joined to
        // itself.
        below = &body;
        slot.SetActive(false);
        carrier.boxes.push_back(&slot);
    }
    // The carrier starts switched off as a whole, apart from its hidden slots: PlayerController
    // switches the carrier on in its zone, while the slots appear one by one as boxes land.
    object.SetActive(false);
    return carrier;
}

void Figure(GameObject& player, engine::Animator& animator)
{
    engine::Transform& body = Figures::Body(player, animator, "Worker", {0.95f, 0.6f, 0.15f, 1}, 0.8f, 0.08f);
    // Shares the body with the bobbing clip from Figures::Body; this one sets only the tilt and
    // that one only the height. State is 0 or 1, so 0.5 separates the two cleanly.
    animator.AddClip(kState, body, [](const engine::ClipInput& in) {
        engine::ClipPose pose;
        if (in.value > 0.5f) pose.eulerDegrees.x = 6;   // leaning into what it holds
        return pose;
    });
}

}  // namespace

PlayerParts BuildPlayer(engine::Scene& scene, const Vec3& at, const PlayerSteps& steps)
{
    GameObject& root = scene.CreateObject("Player");
    root.tag = "Player";
    root.transform().SetPosition(at);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = 70;
    body.useGravity = false;   // it walks on the factory floor and never leaves it
    // Collisions must not tip or turn the figure; PlayerController::Move sets its rotation
    // directly.
    body.constraints = engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // Half of the 1.8 height, so the capsule runs from 0 to 1.8 and the root's origin lies at the
    // feet.
    capsule.center = {0, 0.9f, 0};

    auto& animator = root.AddComponent<engine::Animator>();
    Figure(root, animator);

    PlayerParts parts;
    auto& player = root.AddComponent<Player::PlayerController>();
    parts.player = &player;
    player.characterAnimator = &animator;
    parts.magnet = player.myMagnet = &Magnet(root);

    // The magnet's pull field: a pale ball that grows and shrinks with the magnet.
    GameObject& field = scene.CreateObject("MagnetEffect", &root);
    field.transform().SetLocalPosition({0, 1.1f, 1.4f});
    field.transform().SetLocalScale(0);
    // Size 5 looks large because PlayerController eases the field only to scale 0.2, which makes
    // the ball 1 across.
    Models::Add(field, engine::MeshKind::Sphere, Models::Flat("MagnetField", {0.6f, 0.8f, 1, 0.35f}), Vec3(5));
    auto& effect = field.AddComponent<engine::ParticleSystem>();
    effect.startColor = {0.6f, 0.8f, 1, 1};
    player.myMagnetEffect = &effect;

    // Both carriers get the same delivery step, each with its own completer, so a delivery of
    // either kind can complete it.
    parts.boxCarrier = player.myCarrier = &Carrier(root, false, steps.delivery);
    parts.barrelCarrier = player.myBarrelCarrier = &Carrier(root, true, steps.delivery);
    player.maxText = &Label(root, "MaxText", "MAX", 2.4f);
    // Set 0.4 above the other label, the height of one canvas, so both can show without
    // overlapping.
    player.boxMaxText = &Label(root, "BoxMaxText", "FULL", 2.8f);
    // A negative step number yields a null completer, which PlayerController skips.
    player.indicatorCompleter = Figures::StepCompleter(root, steps.magnetFull);
    player.paintPileIndicatorCompleter = Figures::StepCompleter(root, steps.paintPileFull);
    player.boxIndicatorCompleter = Figures::StepCompleter(root, steps.boxes);
    player.barrelIndicatorCompleter = Figures::StepCompleter(root, steps.barrels);
    return parts;
}

}  // namespace Scenes
