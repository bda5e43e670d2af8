#include "game/scene/kit/Figures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/PieceType.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Models.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "names/FactoryNames.h"

namespace Scenes {

namespace {
constexpr int kStateId = engine::Animator::StringToHash("State");
constexpr int kBlendId = engine::Animator::StringToHash("Blend");
constexpr float kStride = 10.0f;   // radians of the walk cycle per second: two steps
}  // namespace

engine::Transform& Figures::Body(engine::GameObject& figure, engine::Animator& animator, const std::string& model,
                                 const std::string& look, const engine::Vec4& colour, float width, float bob)
{
    engine::GameObject& body = figure.scene().CreateObject("Body", &figure);
    body.transform().SetLocalPosition({0, kHeight / 2, 0});
    engine::GameObject& shape = Models::Look(body, model, Models::Flat(look, colour), engine::MeshKind::Capsule, {width, kHeight, width});
    if (shape.name == model) shape.transform().SetLocalPosition({0, -kHeight / 2, 0});   // models stand on their feet
    animator.AddParameter(kStateId, engine::AnimatorParameterType::Integer);
    animator.AddParameter(kBlendId, engine::AnimatorParameterType::Float);
    animator.AddClip(kBlendId, body.transform(), [bob](const engine::ClipInput& in) {
        engine::ClipPose pose;
        pose.offset.y = bob * in.value * std::fabs(std::sin(in.time * kStride));
        return pose;
    });
    // Legs and arms swing against each other at the pace of the walk, as far as it is a walk.
    const Limbs limbs = LimbsOf(body.transform());
    const std::pair<engine::Transform*, float> swings[] = {
        {limbs.legLeft, 28}, {limbs.legRight, -28}, {limbs.armLeft, -24}, {limbs.armRight, 24}};
    for (auto [limb, degrees] : swings) {
        if (!limb) continue;
        animator.AddClip(kBlendId, *limb, [degrees](const engine::ClipInput& in) {
            engine::ClipPose pose;
            pose.eulerDegrees.x = degrees * std::min(in.value, 1.0f) * std::sin(in.time * kStride);
            return pose;
        });
    }
    // Standing still it shifts its weight from foot to foot, the arms hanging a little out
    // and back with it, each figure in its own time.
    const float phase = float(engine::Animator::StringToHash(look) & 0xff) / 40.0f;
    auto still = [](const engine::ClipInput& in) { return 1.0f - std::min(in.value * 4.0f, 1.0f); };
    if (limbs.armLeft) {
        animator.AddClip(kBlendId, shape.transform(), [still, phase](const engine::ClipInput& in) {
            engine::ClipPose pose;
            pose.eulerDegrees.z = still(in) * 2.5f * std::sin(in.time * 1.3f + phase);
            return pose;
        });
        for (auto [arm, side] : {std::pair{limbs.armLeft, -1.0f}, std::pair{limbs.armRight, 1.0f}})   // the left arm hangs at -x
            animator.AddClip(kBlendId, *arm, [still, phase, side](const engine::ClipInput& in) {
                engine::ClipPose pose;
                pose.eulerDegrees.z = still(in) * side * 4.0f * (0.6f + 0.4f * std::sin(in.time * 1.3f + phase));
                return pose;
            });
    }
    // Standing still it looks about now and then.
    if (engine::Transform* head = Models::Part(body, "Head")) {
        animator.AddClip(kBlendId, *head, [](const engine::ClipInput& in) {
            engine::ClipPose pose;
            const float still = 1.0f - std::min(in.value * 4.0f, 1.0f);
            pose.eulerDegrees.y = still * 14.0f * std::sin(in.time * 0.7f) * std::sin(in.time * 0.23f + 1.0f);
            return pose;
        });
    }
    return body.transform();
}

Figures::Limbs Figures::LimbsOf(engine::Transform& body)
{
    engine::GameObject& o = body.gameObject();
    return {Models::Part(o, "ArmL"), Models::Part(o, "ArmR"), Models::Part(o, "LegL"), Models::Part(o, "LegR")};
}

void Figures::CarryPose(engine::Animator& animator, engine::Transform& body)
{
    const Limbs limbs = LimbsOf(body);
    for (engine::Transform* arm : {limbs.armLeft, limbs.armRight}) {
        if (!arm) continue;
        animator.AddClip(kStateId, *arm, [](const engine::ClipInput& in) {
            engine::ClipPose pose;
            if (in.value > 0.5f) pose.eulerDegrees.x = -75;   // held out under the load
            return pose;
        });
    }
}

Player::MagnetController& Figures::Magnet(engine::GameObject& figure, float outScale)
{
    // Sizes once held out, in metres: 1.2 m of reach, a 0.54 m wide disc.
    const float unit = 1.0f / outScale;
    engine::GameObject& object = figure.scene().CreateObject(FactoryNames::kMagnet, &figure);
    object.tag = "Magnet";
    object.transform().SetLocalPosition({0, 1.1f, 0.9f});
    object.transform().SetLocalScale(0);   // put away until a pile is in reach
    auto& volume = object.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 1.2f * unit;
    engine::GameObject& look = Models::Look(object, "magnet", Models::Flat("Magnet", {0.8f, 0.15f, 0.15f, 1}), engine::MeshKind::Cylinder,
                                            engine::Vec3(0.54f, 0.15f, 0.54f) * unit, unit);
    if (Models::IsModel(look))   // it sways a little on the hand that holds it out
        Models::Loop(look, look.transform(), [](float t) {
            engine::ClipPose pose;
            pose.eulerDegrees = {4.0f * std::sin(t * 1.7f), 0, 7.0f * std::sin(t * 2.5f)};
            return pose;
        });
    auto& magnet = object.AddComponent<Player::MagnetController>();
    magnet.attractPoint = &figure.scene().CreateObject(FactoryNames::kAttractPoint, &object).transform();
    magnet.attractPoint->SetLocalPosition({0, 0, 0.36f * unit});
    return magnet;
}

Player::BoxCarryController& Figures::Carrier(engine::GameObject& figure, bool barrels, const CarriedStack& stack)
{
    engine::Scene& scene = figure.scene();
    engine::GameObject& object = scene.CreateObject(barrels ? FactoryNames::kBarrelCarrier : FactoryNames::kBoxCarrier, &figure);
    object.tag = "CarryController";
    object.transform().SetLocalPosition(stack.at);
    BuilderKit::Trigger(object, {0.8f, 1.2f, 0.8f}, {0, 0, 0});
    auto& carrier = object.AddComponent<Player::BoxCarryController>();
    carrier.pieceType = barrels ? General::PieceType::PaintPiece : General::PieceType::MetalPiece;
    carrier.isBarrelCarrier = barrels;
    auto look = barrels ? Models::Flat("CarriedBarrel", {0.2f, 0.45f, 0.85f, 1}) : Models::Flat("CarriedBox", {0.6f, 0.42f, 0.25f, 1});
    // The tray the stack stands on, its handles up to the hands held out (a model only:
    // the plain shapes carry their stack bare).
    if (engine::GameObject* tray = engine::ModelLibrary::Instantiate(object, "carrier", look))
        tray->transform().SetLocalPosition({0, -0.275f, 0});
    // Slots fill from the bottom, so the shown ones always form an unbroken chain.
    engine::Rigidbody* below = &object.AddComponent<engine::Rigidbody>();
    below->isKinematic = true;
    for (int i = 0; i < kStackSlots; ++i) {
        engine::GameObject& slot = scene.CreateObject(FactoryNames::kCarrierSlot + std::to_string(i), &object);
        slot.transform().SetLocalPosition({0, stack.step * float(i), 0});
        // The models stand on their base: lowered by half a slot, and shrunk to the slot's 0.45 m.
        engine::GameObject& shape = Models::Look(slot, barrels ? "barrel" : "box", look, barrels ? engine::MeshKind::Cylinder : engine::MeshKind::Cube,
                                                 {0.45f, 0.45f, 0.45f}, barrels ? 0.8f : 0.9f);
        if (shape.name != "Model") shape.transform().SetLocalPosition({0, -0.225f, 0});
        auto& body = slot.AddComponent<engine::Rigidbody>();
        body.mass = 0.2f;
        auto& joint = slot.AddComponent<engine::FixedJoint>();
        joint.connectedBody = below;
        carrier.joints.push_back(&joint);
        below = &body;
        slot.SetActive(false);
        carrier.boxes.push_back(&slot);
    }
    object.SetActive(false);
    return carrier;
}

Tutorial::IndicatorCompleter* Figures::StepCompleter(engine::GameObject& parent, int step)
{
    if (step < 0) return nullptr;
    auto& completer = parent.scene().CreateObject("IndicatorCompleter", &parent).AddComponent<Tutorial::IndicatorCompleter>();
    completer.stepID = step;
    return &completer;
}

}  // namespace Scenes
