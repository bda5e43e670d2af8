/*
 * Assembles a pay spot: a root with a floor trigger, a pad, two captions, a fill bar and a claim
 * point, which the MoneyInteraction on the root is then pointed at. The pad pulses when a model
 * draws it and lies still when a plain cube does. No price or done event is set here.
 */
#include "game/scene/factory/BuildPaySpot.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Models.h"
#include "names/FactoryNames.h"

namespace Scenes {

namespace {
constexpr float kPad = 1.8f;
}  // namespace

Upgrade::MoneyInteraction& BuildPaySpot(engine::GameObject& owner, const engine::Vec3& at, int interactionId, const engine::Vec4& colour)
{
    engine::Scene& scene = owner.scene();
    engine::GameObject& root = scene.CreateObject(FactoryNames::kPaySpot, &owner);
    root.transform().SetPosition(at);
    BuilderKit::FloorTrigger(root, {kPad, 2, kPad});
    engine::GameObject& pad = Models::Look(root, "pay_spot", Models::Flat("PaySpotPad", colour), engine::MeshKind::Cube, {kPad, 0.05f, kPad});
    // The cube is 0.05 high and centred on its origin, so lifting it by half rests its underside
    // on the floor.
    if (!Models::IsModel(pad))
        pad.transform().SetLocalPosition({0, 0.025f, 0});
    else   // it breathes, to be stood on
        Models::Loop(pad, pad.transform(), [](float t) {
            engine::ClipPose pose;
            // The sine is shifted into 0 to 1, so width and depth swell from 1 to 1.035 and never
            // shrink below full size. One breath takes 2π / 4, about 1.6 s.
            pose.scale = engine::Vec3(1.0f + 0.035f * (0.5f + 0.5f * std::sin(t * 4.0f)), 1, 1.0f + 0.035f * (0.5f + 0.5f * std::sin(t * 4.0f)));
            return pose;
        });

    auto& spot = root.AddComponent<Upgrade::MoneyInteraction>();
    spot.interactionId = interactionId;
    spot.claimPoint = &scene.CreateObject(FactoryNames::kPaySpotClaimPoint, &root).transform();
    spot.claimPoint->SetLocalPosition({0, 0.1f, 0});
    // Readable from the follow view (about 16 px high at 1280 × 720), low over the pad:
    // captions are drawn facing the viewer, at their height in the world.
    spot.headerText = &Models::Label(root, FactoryNames::kPaySpotCaption, {0, 1.5f, 0}, {3.2f, 0.6f}, 0.46f, {1, 1, 1, 1});
    spot.neededAmountText = &Models::Label(root, FactoryNames::kPaySpotRemaining, {0, 1.0f, 0}, {3.2f, 0.6f}, 0.46f, {1, 1, 1, 1});
    spot.fillImage = &Models::FillBar(root, "Progress", {0, 0.6f, 0}, {1.6f, 0.22f}, {0.35f, 0.85f, 0.35f, 1});
    return spot;
}

}  // namespace Scenes
