#include "game/scene/kit/Figures.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/PieceType.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/scene/kit/Models.h"
#include "game/tutorial/IndicatorCompleter.h"

namespace Scenes {

engine::Transform& Figures::Body(engine::GameObject& figure, engine::Animator& animator, const std::string& look,
                                 const engine::Vec4& colour, float width, float bob)
{
    engine::GameObject& body = figure.scene().CreateObject("Body", &figure);
    body.transform().SetLocalPosition({0, kHeight / 2, 0});
    Models::Add(body, engine::MeshKind::Capsule, Models::Flat(look, colour), {width, kHeight, width});
    const int state = engine::Animator::StringToHash("State");
    const int blend = engine::Animator::StringToHash("Blend");
    animator.AddParameter(state, engine::AnimatorParameterType::Integer);
    animator.AddParameter(blend, engine::AnimatorParameterType::Float);
    animator.AddClip(blend, body.transform(), [bob](const engine::ClipInput& in) {
        engine::ClipPose pose;
        pose.offset.y = bob * in.value * std::fabs(std::sin(in.time * 10.0f));
        return pose;
    });
    return body.transform();
}

Player::MagnetController& Figures::Magnet(engine::GameObject& figure, float outScale)
{
    // Sizes once held out, in metres: 1.2 m of reach, a 0.54 m wide disc.
    const float unit = 1.0f / outScale;
    engine::GameObject& object = figure.scene().CreateObject("Magnet", &figure);
    object.tag = "Magnet";
    object.transform().SetLocalPosition({0, 1.1f, 0.9f});
    object.transform().SetLocalScale(0);   // put away until a pile is in reach
    auto& volume = object.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 1.2f * unit;
    Models::Add(object, engine::MeshKind::Cylinder, Models::Flat("Magnet", {0.8f, 0.15f, 0.15f, 1}), engine::Vec3(0.54f, 0.15f, 0.54f) * unit);
    auto& magnet = object.AddComponent<Player::MagnetController>();
    magnet.attractPoint = &figure.scene().CreateObject("AttractPoint", &object).transform();
    magnet.attractPoint->SetLocalPosition({0, 0, 0.36f * unit});
    return magnet;
}

Player::BoxCarryController& Figures::Carrier(engine::GameObject& figure, bool barrels)
{
    engine::Scene& scene = figure.scene();
    engine::GameObject& object = scene.CreateObject(barrels ? "BarrelCarrier" : "BoxCarrier", &figure);
    object.tag = "CarryController";
    object.transform().SetLocalPosition({0, 0.8f, 0.65f});
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.8f, 1.2f, 0.8f};
    auto& carrier = object.AddComponent<Player::BoxCarryController>();
    carrier.pieceType = barrels ? General::PieceType::PaintPiece : General::PieceType::MetalPiece;
    carrier.isBarrelCarrier = barrels;
    auto look = barrels ? Models::Flat("CarriedBarrel", {0.2f, 0.45f, 0.85f, 1}) : Models::Flat("CarriedBox", {0.6f, 0.42f, 0.25f, 1});
    // Slots fill from the bottom, so the shown ones always form an unbroken chain.
    engine::Rigidbody* below = &object.AddComponent<engine::Rigidbody>();
    below->isKinematic = true;
    for (int i = 0; i < kStackSlots; ++i) {
        engine::GameObject& slot = scene.CreateObject("Slot" + std::to_string(i), &object);
        slot.transform().SetLocalPosition({0, 0.46f * float(i), 0});
        Models::Add(slot, barrels ? engine::MeshKind::Cylinder : engine::MeshKind::Cube, look, {0.45f, 0.45f, 0.45f});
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
