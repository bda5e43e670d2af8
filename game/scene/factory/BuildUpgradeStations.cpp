/*
 * Builds the places where upgrades are sold: three pay stations for each production area, and the
 * floor zones for the player's and the workers' upgrades. Each station goes through
 * SellingStation, which makes the seller and its pay spot, adds an optional title and sets a
 * Plinth beside it; BuildUpgradeStations then points the station at the object it upgrades.
 * BuildPanelZone has no pay spot but shares the Plinth, so both kinds of place look alike. Station
 * positions are worked out from the upgraded objects, which must therefore stand in their final
 * place first.
 */
#include "game/scene/factory/BuildUpgradeStations.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/area/GrinderManager.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/scene/factory/BuildPaySpot.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Models.h"
#include "game/upgrade/BoxLiftUpgradeArea.h"
#include "game/upgrade/CarUpgradeArea.h"
#include "game/upgrade/CharacterUpgradeArea.h"
#include "game/upgrade/GrinderUpgradeArea.h"
#include "game/upgrade/StaffUpgradeArea.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::MeshKind;
using engine::Vec3;
using engine::Vec4;

namespace {

// A station's own look beside its pad: a low console carrying a sign in its colour (the
// model `signModel`, else the primitive `sign`).
void Plinth(GameObject& station, const Vec3& at, MeshKind sign, const std::string& signModel, const Vec4& colour)
{
    // The plinth is a child of the station but is placed with SetPosition, so `at` is a position
    // in the scene and not an offset from the station.
    GameObject& plinth = station.scene().CreateObject("Plinth", &station);
    plinth.transform().SetPosition(at);
    auto look = Models::Flat(station.name + "Sign", colour);
    // A console model takes the station's colour, while the primitive stand-up block stays grey so
    // that the coloured sign stands out from it.
    GameObject& console = Models::Look(plinth, "station_console", Models::Has("station_console") ? look : Models::Flat("Plinth", {0.3f, 0.3f, 0.33f, 1}),
                                       MeshKind::Cube, {0.6f, 1.0f, 0.6f});
    // The block is 1 unit high and centred on its origin, so lifting it by half its height rests
    // it on the floor.
    if (!Models::IsModel(console)) console.transform().SetLocalPosition({0, 0.5f, 0});
    GameObject& shown = Models::Look(plinth, signModel, look, sign, {0.5f, 0.5f, 0.5f});
    // Clears the console: a primitive cube sign 0.5 high reaches from 1.05 to 1.55, just above the
    // block's top at 1.0.
    shown.transform().SetLocalPosition({0, 1.3f, 0});
    if (Models::IsModel(shown))   // the sign turns slowly over its console
        Models::Loop(shown, shown.transform(), [](float t) {
            engine::ClipPose pose;
            // One full turn takes 8 seconds; fmod keeps the angle below 360 however long the scene
            // runs, so at t = 10 it is 90 and not 450.
            pose.eulerDegrees.y = std::fmod(45.0f * t, 360.0f);
            pose.offset.y = 0.05f * std::sin(t * 2.0f);
            return pose;
        });
}

// A station named `name` selling through its pay spot at `at`, its plinth beside it. A
// `title` over the spot's caption says what a level is bought for ("LVL 2" alone does not).
template <class Station>
Station& SellingStation(GameObject& parent, const std::string& name, const Vec3& at, MeshKind sign, const std::string& signModel, const Vec4& colour,
                        void (Station::*done)(), const std::string& title = {})
{
    // `done` is a member function of the station type itself, which lets one template serve all
    // three stations, each with its own upgrade action.
    auto [station, paySpot] = BuildSeller<Station>(parent, name, at, colour, done);
    station.moneyInteractionArea = &paySpot;
    if (!title.empty()) Models::Label(paySpot.gameObject(), "Title", {0, 2.0f, 0}, {3.2f, 0.6f}, 0.42f, {1, 0.85f, 0.4f, 1}).text = title;
    Plinth(station.gameObject(), at + Vec3(-1.5f, 0, 0), sign, signModel, colour);
    return station;
}

}  // namespace

// The stations keep pointers to `grinder`, `lift` and `machine`, so these must outlive them. All
// three station names take their number from the grinder's area, while the car prices are looked
// up by the machine's.
StationParts BuildUpgradeStations(GameObject& parent, const General::DataContainer& data, const LineLayout& layout, Area::GrinderManager& grinder,
                                  Area::ProductBoxArea& lift, Area::ProductArea& machine)
{
    const std::string area = std::to_string(grinder.areaID);
    StationParts parts;

    // The layout's offset is added to the grinder's position: a grinder at (10, 0, 4) with an
    // offset of (-3, 0, 2) puts the pay spot at (7, 0, 6).
    auto& grinderStation = SellingStation(parent, "GrinderStation" + area, grinder.transform().position() + layout.grinderStation, MeshKind::Cylinder,
                                          "sign_grinder", {0.85f, 0.45f, 0.15f, 1}, &Area::GrinderUpgradeArea::GrinderUpgradeAction, "GRINDER");
    grinderStation.myGrinder = &grinder;
    parts.grinder = &grinderStation;

    auto& liftStation = SellingStation(parent, "LiftStation" + area, lift.transform().position() + layout.liftStation, MeshKind::Cube, "sign_lift",
                                       {0.2f, 0.65f, 0.35f, 1}, &Area::BoxLiftUpgradeArea::GrinderUpgradeAction, "LIFT");
    liftStation.myBoxArea = &lift;
    // A lift without a jump position of its own falls back to its own transform, so levelUpPos is
    // set either way.
    liftStation.levelUpPos = lift.boxJumpPos ? lift.boxJumpPos : &lift.transform();
    parts.lift = &liftStation;

    auto& carStation = SellingStation(parent, "CarStation" + area, machine.transform().position() + layout.carStation, MeshKind::Sphere, "sign_car",
                                      {0.25f, 0.45f, 0.9f, 1}, &Area::CarUpgradeArea::CarUpgradeAction);
    carStation.carProductArea = &machine;
    // Entry i is the price of car level i: what the kind before it says its successor costs.
    if (const auto* cars = data.CarsOfArea(machine.areaID)) {
        carStation.carUpgradePrices = {0};
        // Three kinds with upgrade prices 100, 250 and 400 give {0, 100, 250}; the last kind has
        // no successor, so its price is left out. A missing kind adds 0 to keep the later entries
        // on their levels, and writing i + 1 < size rather than i < size - 1 keeps an empty list
        // from wrapping round.
        for (size_t i = 0; i + 1 < cars->size(); ++i) carStation.carUpgradePrices.push_back((*cars)[i] ? (*cars)[i]->UpgradePrice() : 0);
    }
    parts.car = &carStation;
    return parts;
}

GameObject& BuildPanelZone(engine::Scene& scene, const Vec3& at, bool workers)
{
    GameObject& root = scene.CreateObject(workers ? FactoryNames::kWorkerUpgradeZone : FactoryNames::kPlayerUpgradeZone);
    // Placed before the plinth is hung under it: the plinth gets a scene position, and moving the
    // root afterwards would carry it along.
    root.transform().SetPosition(at);
    BuilderKit::FloorTrigger(root, {2.4f, 2, 2.4f});
    const Vec4 colour = workers ? Vec4(0.2f, 0.7f, 0.75f, 1) : Vec4(0.8f, 0.35f, 0.75f, 1);
    Models::Look(root, "station_pad", Models::Flat(root.name + "Pad", colour), MeshKind::Cylinder, {2.4f, 0.05f, 2.4f});
    Plinth(root, at + Vec3(0, 0, -1.6f), workers ? MeshKind::Capsule : MeshKind::Cube, workers ? "sign_workers" : "sign_upgrades", colour);
    Models::Label(root, FactoryNames::kPaySpotCaption, {0, 1.8f, 0}, {3.2f, 0.6f}, 0.46f, {1, 1, 1, 1}).text = workers ? "WORKERS" : "UPGRADES";
    if (workers)
        root.AddComponent<Upgrade::StaffUpgradeArea>();
    else
        root.AddComponent<Upgrade::CharacterUpgradeArea>();
    return root;
}

}  // namespace Scenes
