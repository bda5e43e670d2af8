/*
 * Decides how each area of the factory becomes available and builds the wall and door between the
 * two halls. BuildHallWall comes first: it returns the door animator, the barrier and the
 * switched-off container that BuildAreaOpening needs for areas in the second hall.
 * BuildAreaOpening then sets the area's contents on or off and, where needed, adds a car-count
 * opener or a pay-spot opener that holds pointers to what it opens and closes. A desk opener goes
 * inside the contents, so it stays out of reach until the area itself is on.
 */
#include "game/scene/factory/BuildAreaOpening.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/scene/factory/BuildCamera.h"
#include "game/scene/factory/BuildSales.h"
#include "game/scene/factory/BuildPaySpot.h"
#include "game/scene/kit/Models.h"
#include "game/upgrade/AreaOpenClose.h"
#include "game/upgrade/CarCountAreaOpen.h"
#include "game/upgrade/OpenAreaByCarCount.h"

namespace Scenes {

using engine::GameObject;
using engine::MeshKind;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kWallHeight = 4;
constexpr float kDoorWidth = HallLayout::kDoorWidth;
constexpr float kPanel = 4;   // the wall panel model's width
const Vec4 kOpenerColour{0.95f, 0.75f, 0.15f, 1};

// Expects fromX to be less than toX, since their difference becomes the collider's width. The
// piece sits at the middle of the span, so from -6 to 2 it is centred on -2 and 8 wide. The
// collider is the same whether panels or a plain cube are drawn.
GameObject& WallPiece(GameObject& parent, const std::string& name, float fromX, float toX, float z, const std::shared_ptr<engine::Material>& look)
{
    GameObject& piece = parent.scene().CreateObject(name, &parent);
    piece.transform().SetPosition({(fromX + toX) / 2, kWallHeight / 2, z});
    const Vec3 size(toX - fromX, kWallHeight, 0.4f);
    piece.AddComponent<engine::BoxCollider>().size = size;
    if (Models::Has("wall_panel"))
        Models::Row(piece, "wall_panel", look, {fromX, 0, z}, {toX, 0, z}, kPanel);
    else
        Models::Add(piece, MeshKind::Cube, look, size);
    return piece;
}

// An opener selling `target` through a pay spot at `at`; the spot goes once it is open.
General::AreaOpenClose& Opener(GameObject& parent, const std::string& name, int myID, const Vec3& at, const std::string& caption,
                               int price, const std::string& eventHeader, GameObject& target)
{
    auto [opener, paySpot] = BuildSeller<General::AreaOpenClose>(parent, name, at, kOpenerColour, &General::AreaOpenClose::LetsOpen);
    opener.myID = myID;
    opener.headerText = caption;
    opener.openingPrice = price;
    opener.eventHeader = eventHeader;
    opener.areaObject = &target;
    opener.moneyInteraction = &paySpot;
    // This assignment replaces the whole list, so anything else that must vanish on opening, such
    // as the door's barrier, has to be appended after Opener returns.
    opener.closingObjects = {&paySpot.gameObject()};
    return opener;
}

void ByCarCount(engine::Scene& scene, const AreaOpening& opening, const LineSpot& line, GameObject& contents)
{
    const std::string area = std::to_string(opening.areaID);
    GameObject& root = scene.CreateObject("Area" + area + "ByCarCount");
    auto& opener = root.AddComponent<Tutorial::OpenAreaByCarCount>();
    opener.id = opening.openerID;
    opener.eventHeader = opening.eventHeader;
    opener.openingCarCount = opening.carCount;
    opener.openingObject = &contents;
    opener.cameraCloseTimer = opening.cameraSeconds;

    GameObject& focus = scene.CreateObject("Focus", &root);
    // The line runs along +x from its origin, so the camera looks at a point four metres into it
    // instead of at its start.
    focus.transform().SetPosition(line.origin + Vec3(4, 0, 0));
    GameObject& cameraObject = scene.CreateObject("Area" + area + "Camera", &root);
    auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
    camera.priority = 30;   // over the player's and the tutorial's cameras
    camera.follow = &focus.transform();
    camera.lookAt = &focus.transform();
    camera.followOffset = {0, 16, 13};   // from the follow view's side: the blend never turns the view round
    // Must stay ahead of the next line: the pull-back is worked out from the field of view the
    // camera was created with, which is then replaced by kFieldOfView. Swapped, the distance would
    // be computed from the new lens.
    camera.pullBack = LongLensPullBack(camera.fieldOfView);
    camera.fieldOfView = kFieldOfView;
    // The camera starts switched off; with priority 30 it would otherwise outrank the player's
    // view from the start.
    cameraObject.SetActive(false);
    opener.cameraObject = &cameraObject;

    // Above the closed line: the cars still to complete.
    GameObject& counterObject = scene.CreateObject("Area" + area + "Counter", &root);
    auto& counter = counterObject.AddComponent<General::CarCountAreaOpen>();
    counter.maxCount = opening.carCount;
    counterObject.transform().SetPosition(line.origin + Vec3(4, 2.5f, 0));
    counter.countText = &Models::Label(counterObject, "Count", Vec3(0), {3.0f, 0.6f}, 0.5f, {1, 0.9f, 0.3f, 1});
    counter.countText->text = "0/" + std::to_string(opening.carCount);
}

}  // namespace

HallParts BuildHallWall(engine::Scene& scene, const HallLayout& hall, const FloorSpan& floor)
{
    GameObject& root = scene.CreateObject("HallWall");
    auto look = Models::Flat("HallWall", Models::Has("wall_panel") ? Vec4(0.86f, 0.84f, 0.78f, 1) : Vec4(0.55f, 0.55f, 0.6f, 1));
    // From side wall to side wall: the outer walls stand on the floor's edges.
    WallPiece(root, "WallLeft", floor.low.x, hall.doorX - kDoorWidth / 2, hall.wallZ, look);
    // The two pieces leave a gap exactly kDoorWidth wide centred on doorX, the same width the
    // barrier's collider fills below.
    WallPiece(root, "WallRight", hall.doorX + kDoorWidth / 2, floor.high.x, hall.wallZ, look);

    HallParts parts;
    GameObject& barrier = scene.CreateObject("DoorBarrier", &root);
    // The barrier is an object of its own, apart from the animated door, so that switching it off
    // clears the doorway while the door can still be seen sliding up.
    barrier.transform().SetPosition({hall.doorX, kWallHeight / 2, hall.wallZ});
    barrier.AddComponent<engine::BoxCollider>().size = {kDoorWidth, kWallHeight, 0.4f};
    parts.barrier = &barrier;

    // The door slides up into the wall over a second once "State" is 1.
    GameObject& door = scene.CreateObject("Door", &root);
    door.transform().SetPosition({hall.doorX, 0, hall.wallZ});
    GameObject& panel = scene.CreateObject("Panel", &door);
    panel.transform().SetLocalPosition({0, kWallHeight / 2, 0});
    Models::Look(panel, "hall_door", Models::Flat("Door", {0.8f, 0.5f, 0.15f, 1}), MeshKind::Cube, {kDoorWidth - 0.1f, kWallHeight, 0.25f});
    auto& animator = door.AddComponent<engine::Animator>();
    animator.AddParameter(General::AreaOpenClose::kState, engine::AnimatorParameterType::Integer);
    // sinceChange is infinite while the parameter has never changed; p is then 1, which gives the
    // end pose without a slide. After a change to 1 the panel rises 3.7 m in a second, so 1.85 m
    // after half a second. A value below 1 puts it back at once, without a slide down.
    animator.AddClip(General::AreaOpenClose::kState, panel.transform(), [](const engine::ClipInput& in) {
        engine::ClipPose pose;
        const float p = std::isinf(in.sinceChange) ? 1.0f : std::fmin(1.0f, in.sinceChange);
        if (in.value >= 1) pose.offset.y = (kWallHeight - 0.3f) * p;
        return pose;
    });
    parts.door = &animator;
    // Created at the top level, not under HallWall, because the wall must stay visible while this
    // container is off.
    parts.inside = &scene.CreateObject("SecondHall");
    parts.inside->SetActive(false);
    return parts;
}

void BuildAreaOpening(engine::Scene& scene, const AreaOpening& opening, const LineSpot& line, GameObject& contents, const SalesParts& sales,
                      const HallAssets& hallOpener, const HallLayout& hall, const HallParts& hallParts)
{
    const std::string area = std::to_string(opening.areaID);
    switch (opening.way) {
    case AreaOpening::Way::AtStart:
        contents.SetActive(true);
        break;
    case AreaOpening::Way::ByCarCount:
        contents.SetActive(false);
        ByCarCount(scene, opening, line, contents);
        break;
    case AreaOpening::Way::Bought: {
        const bool door = opening.openerID == hallOpener.openerID;
        const bool behindWall = line.origin.z < hall.wallZ;
        // An opener behind the wall waits inside the second hall and appears with it. The door's
        // own opener must stay outside: placed in the container it is meant to switch on, it would
        // be inactive and the hall could never be bought.
        GameObject& holder = scene.CreateObject("Area" + area + "Opening", behindWall && !door ? hallParts.inside : nullptr);
        // The hall's opener stands before its door, on the first hall's side, and opens
        // the whole hall, this area in it.
        const Vec3 at = door ? Vec3(hall.doorX, 0, hall.wallZ) + hall.opener : line.origin + line.parts.opener;
        GameObject& opened = door ? *hallParts.inside : contents;
        if (door) contents.SetParent(hallParts.inside, true);
        // For the door's area the contents are on but sit under the inactive container, so
        // switching the container on reveals them. Other areas' contents are switched off
        // themselves and are what their opener turns on.
        contents.SetActive(door);
        auto& opener = Opener(holder, "Area" + std::to_string(opening.openerID) + "Opener", opening.openerID, at, opening.caption,
                              opening.price, opening.eventHeader, opened);
        if (door) {
            opener.doorAnimator = hallParts.door;
            if (hallParts.barrier) opener.closingObjects.push_back(hallParts.barrier);
        }
        break;
    }
    }

    if (sales.desk && sales.sell) {
        // Reads the desk's position in the world, so the desk must already be in its final place.
        // For area 2 the opener made here has number 202 and the event header "Desk2".
        const Vec3 at = sales.desk->transform().position() + line.parts.deskOpener;
        Opener(contents, "Desk" + area + "Opener", DeskOpenerID(opening.areaID), at, "SALES DESK", opening.deskPrice, "Desk" + area, *sales.desk);
    }
}

}  // namespace Scenes
