/*
 * Builds the workers a line can hire, the floor they walk on and the manager that hires them.
 * BuildAreaStaff lays the floor and calls BuildWorker once for each kind of worker;
 * BuildStaffManager then collects the figures of all areas, so it comes after them. The workers
 * are wired to the line's pile, grinder and lift by pointer, which means those stations have to
 * exist first and outlive them.
 */
#include "game/scene/factory/BuildStaff.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ai/StaffController.h"
#include "game/ai/StaffManager.h"
#include "game/area/GrinderManager.h"
#include "game/area/PileArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/scene/factory/BuildProductionLine.h"
#include "game/scene/kit/Figures.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kState = engine::Animator::StringToHash("State");

// The workers keep to the back of the line (-z), away from the player's walkway.

std::string Suffix(const LineSpot& spot) { return std::to_string(spot.areaID); }

}  // namespace

// One flag decides everything that differs between the two kinds: name, start place, overalls,
// staff type and whether the box stack is switched on. The rest is the same for both, magnet and
// stack included, and both workers of a line point to the same `data`.
Ai::StaffController& BuildWorker(engine::Scene& scene, const LineSpot& spot, const ProductionLineParts& line, Area::ProductBoxArea& lift,
                                 Data::StaffData& data, bool boxCarrier, const CarriedStack& stack)
{
    GameObject& root = scene.CreateObject((boxCarrier ? "BoxWorker" : "JunkWorker") + Suffix(spot));
    root.tag = "Staff";
    root.transform().SetPosition(spot.origin + (boxCarrier ? spot.parts.boxWorker : spot.parts.junkWorker));
    // The volume the lift knows a worker by; a trigger, so it shoves nobody.
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.radius = 0.35f;
    capsule.height = Figures::kHeight;
    // Raised by half the height so that the capsule's lower end is at the figure's feet, where the
    // root's origin is.
    capsule.center = {0, Figures::kHeight / 2, 0};
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.35f;
    agent.height = Figures::kHeight;

    auto& animator = root.AddComponent<engine::Animator>();
    const engine::Vec4 overalls = boxCarrier ? engine::Vec4(0.2f, 0.55f, 0.8f, 1) : engine::Vec4(0.3f, 0.65f, 0.3f, 1);
    engine::Transform& body = Figures::Body(root, animator, "worker", boxCarrier ? "BoxWorker" : "JunkWorker", overalls, 0.7f, 0.025f);
    Figures::CarryPose(animator, body);
    // State 0 stands upright and 1 or more leans forward by 6 degrees.
    animator.AddClip(kState, body, [](const engine::ClipInput& in) {
        engine::ClipPose pose;
        if (in.value > 0.5f) pose.eulerDegrees.x = 6;   // leaning into what it holds
        return pose;
    });

    auto& worker = root.AddComponent<Ai::StaffController>();
    worker.staffType = boxCarrier ? Data::StaffType::BoxCarrier : Data::StaffType::JunkCarrier;
    worker.myData = &data;
    worker.myAgent = &agent;
    worker.myAnimator = &animator;
    worker.myMagnet = &Figures::Magnet(root, Ai::StaffController::kJunkMagnetScale);
    worker.myBoxCarrier = &Figures::Carrier(root, spot.paint(), stack);
    if (boxCarrier) worker.myBoxCarrier->gameObject().SetActive(true);   // a junk carrier's stays put away
    worker.myGrinder = line.grinder;
    worker.myPileArea = line.pile;
    worker.productBoxArea = &lift;
    // Both kinds wait at the box worker's place, though a junk carrier starts at the pile. The
    // point is an object of its own and not a child of the worker, because a child would move
    // along with the worker walking to it.
    GameObject& waiting = scene.CreateObject("WorkerWaitingPoint" + Suffix(spot));
    waiting.transform().SetPosition(spot.origin + spot.parts.boxWorker);
    worker.waitingPosition = &waiting.transform();

    root.SetActive(false);   // hired by the staff manager
    return worker;
}

AreaStaffParts BuildAreaStaff(engine::Scene& scene, const LineSpot& spot, const ProductionLineParts& line, Area::ProductBoxArea& lift,
                              Data::StaffData& data, const CarriedStack& stack)
{
    AreaStaffParts parts;
    GameObject& floor = scene.CreateObject("WorkFloor" + Suffix(spot));
    floor.transform().SetPosition(spot.origin);
    // From behind the pile to past the lift, from the back of the line to the walkway.
    auto& surface = floor.AddComponent<engine::NavMeshSurface>();
    // `from` must be the lower corner in both x and z, or the size turns negative. Corners at x =
    // -4 and x = 6 give a centre of 1 and a width of 10. The slab is 0.2 thick and centred at
    // -0.1, which puts its top at floor level.
    const engine::Vec3 from = spot.parts.workFloorFrom, to = spot.parts.workFloorTo;
    surface.center = {(from.x + to.x) / 2, -0.1f, (from.z + to.z) / 2};
    surface.size = {to.x - from.x, 0.2f, to.z - from.z};
    parts.floor = &floor;
    parts.junkCarrier = &BuildWorker(scene, spot, line, lift, data, false, stack);
    parts.boxCarrier = &BuildWorker(scene, spot, line, lift, data, true, stack);
    return parts;
}

Ai::StaffManager& BuildStaffManager(engine::Scene& scene, const std::vector<AreaStaffParts>& areas)
{
    auto& manager = scene.CreateObject("StaffManager").AddComponent<Ai::StaffManager>();
    // Each area adds two entries, so the third area's junk carrier is at index 4 and its box
    // carrier at 5. Both pointers are followed without a check: an area with only one worker can't
    // be passed in.
    for (const AreaStaffParts& area : areas) {
        manager.staffs.push_back(&area.junkCarrier->gameObject());
        manager.staffs.push_back(&area.boxCarrier->gameObject());
    }
    return manager;
}

}  // namespace Scenes
