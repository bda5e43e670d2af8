#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/upgrade/MoneyInteraction.h"

namespace Scenes {

// A pay spot under `owner` (whose name, with `interactionId`, keys the paid amount) at
// world point `at`: a floor pad tagged for the player's contact, a caption, the remaining
// amount and a fill floating above it, and the point where each payment's bill lands. It
// starts inert (no price) until its owner writes one.
Upgrade::MoneyInteraction& BuildPaySpot(engine::GameObject& owner, const engine::Vec3& at, int interactionId, const engine::Vec4& colour);

// What sells through a pay spot (a station, an area's opener): the component and its spot.
template <class Seller>
struct SellerParts {
    Seller& seller;
    Upgrade::MoneyInteraction& paySpot;
};

// A new object `name` under `parent` carrying a `Seller`, with its pay spot at world
// point `at` in `colour`; paying the price in full runs `done` on the seller.
template <class Seller>
SellerParts<Seller> BuildSeller(engine::GameObject& parent, const std::string& name, const engine::Vec3& at, const engine::Vec4& colour,
                                void (Seller::*done)())
{
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    auto& seller = object.AddComponent<Seller>();
    auto& paySpot = BuildPaySpot(object, at, 0, colour);
    paySpot.onDoneEvents = {[&seller, done] { (seller.*done)(); }};
    return {seller, paySpot};
}

}  // namespace Scenes
