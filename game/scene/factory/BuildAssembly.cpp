/*
 * Builds the production end of a line: the car prefabs, the machine that makes the cars and the
 * lift that feeds it boxes. BuildAssembly makes the machine first because the lift takes a
 * reference to it, and BuildBoxLift then links the two both ways. SetCarModels separately gives
 * each car kind its prefab, marked as painted or not by the lines present in its area. Models are
 * used where loaded, with primitives of fixed sizes in their place otherwise. Movement comes from
 * animator clips, small functions that turn a parameter's value and the time since it changed into
 * a pose offset.
 */
#include "game/scene/factory/BuildAssembly.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/model/ModelLibrary.h"
#include "engine/path/SmoothPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/area/CarController.h"
#include "game/area/CarSoldEventInvoker.h"
#include "game/area/MaterialTiling.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/area/SprayController.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/scene/assets/AssemblyAssets.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Models.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::MeshKind;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int kProcess = engine::Animator::StringToHash("Process");
constexpr int kState = engine::Animator::StringToHash("State");
constexpr int kLetsGo = engine::Animator::StringToHash("LetsGo");

// Leaves 0.1 m between neighbouring boxes in a layer.
constexpr float kSlotStep = 0.55f;   // boxes are 0.45 m

engine::ParticleSystem& Effect(GameObject& parent, const std::string& name, const Vec3& at, const Vec4& colour, int burst)
{
    auto& effect = BuilderKit::Point(parent, name, at).AddComponent<engine::ParticleSystem>();
    effect.startColor = colour;
    effect.burstCount = burst;
    return effect;
}

// 0 while a parameter has never changed, else how far (0..1) a half-second move has gone.
float Settled(const engine::ClipInput& in) { return std::isinf(in.sinceChange) ? 1.0f : std::min(1.0f, in.sinceChange / 0.5f); }

// "Rust Hatch" is drawn from car_rust_hatch.glb.
std::string CarModelName(const std::string& carName)
{
    // A space becomes an underscore, and the cast to unsigned char is needed because std::tolower
    // is undefined for negative char values. The result must match the model's file name exactly,
    // or the car falls back to primitives.
    std::string name = "car_";
    for (char c : carName) name += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The kind's model under `body`: its chassis, its shell as the body the machine builds up,
// and a copy of the shell a hair larger in the finished colour. False where the model is
// not loaded.
bool ModelCar(Area::CarController& car, GameObject& body, Data::CarData& kind, const std::shared_ptr<engine::Material>& chassis)
{
    GameObject* model = engine::ModelLibrary::Instantiate(body, CarModelName(kind.carName), chassis);
    engine::Transform* shell = model ? Models::Part(*model, "Shell") : nullptr;
    engine::Transform* base = model ? Models::Part(*model, "Chassis") : nullptr;
    // Both parts must exist and carry a mesh renderer of their own, since the shell's renderer and
    // mesh name are used below without further checks.
    if (!shell || !base || !shell->gameObject().GetComponent<engine::MeshRenderer>() || !base->gameObject().GetComponent<engine::MeshRenderer>())
        return false;
    // The chassis (frame, bumpers, wheels) stays when the finished shell takes over, so it
    // is no building body to hide.
    car.myRenderer = shell->gameObject().GetComponent<engine::MeshRenderer>();
    car.myRenderer->SetSharedMaterial(kind.carMaterial);
    // Hung under the shell, the copy inherits its place and any movement. The 1.5 percent of extra
    // size keeps its surface just outside the shell's, so the two do not flicker through each
    // other.
    GameObject& finish = BuilderKit::Point(shell->gameObject(), "Finish", {0, 0, 0});
    finish.transform().SetLocalScale(1.015f);
    auto& look = finish.AddComponent<engine::MeshRenderer>();
    look.mesh = MeshKind::Named;
    look.meshName = car.myRenderer->meshName;
    look.castShadows = false;
    look.SetSharedMaterial(kind.carDoneMaterial);
    car.myFinalRenderer = &look;
    return true;
}

// The lift's platform rises from the pad to the conveyor's foot under each box that hops
// on (0.2 s, as the box's jump), waits for it to ride off and sinks back: 0.55 s, the
// shortest time between two boxes.
engine::Animator& PlatformLift(GameObject& model, engine::Transform& platform)
{
    auto& animator = model.AddComponent<engine::Animator>();
    animator.AddParameter(Area::ProductBoxArea::kHop, engine::AnimatorParameterType::Trigger);
    animator.AddClip(Area::ProductBoxArea::kHop, platform, [](const engine::ClipInput& in) {
        // A quarter sine lifts quickly and eases in at the top: 0.1 s after the hop the platform
        // is at about 0.62 m, at 0.2 s at 0.87 m. It holds until 0.25 s, then sinks evenly,
        // halfway down at 0.4 s. Before the first hop the time is infinite, no branch matches and
        // the pose stays at rest. The three times must still add up to no more than the gap
        // between boxes.
        constexpr float kRise = 0.87f, kUp = 0.2f, kHold = 0.05f, kDown = 0.3f;
        engine::ClipPose pose;
        const float t = in.sinceChange;
        if (t < kUp) pose.offset.y = kRise * std::sin(t / kUp * 1.5707964f);
        else if (t < kUp + kHold) pose.offset.y = kRise;
        else if (t < kUp + kHold + kDown) pose.offset.y = kRise * (1 - (t - kUp - kHold) / kDown);
        return pose;
    });
    return animator;
}

}  // namespace

// The recipe captures `kind` by reference, so the CarData must stay at its address for as long as
// the prefab can be used. The chassis and tyre materials are made once here and held by shared
// pointer, so cars from one prefab share them instead of making their own.
engine::Prefab CarPrefab(Data::CarData& kind, bool painted)
{
    auto chassis = Models::Flat(kind.name + " Chassis", {0.22f, 0.22f, 0.24f, 1});
    auto tyre = Models::Flat("Tyre", {0.08f, 0.08f, 0.08f, 1});
    return engine::Prefab(kind.name, [&kind, painted, chassis, tyre](GameObject& root) {
        auto& car = root.AddComponent<Area::CarController>();
        car.isPainted = painted;
        car.myData = &kind;
        car.minMaxShaderValues = {-1, 1};
        car.carSoldEvent = &root.AddComponent<Area::CarSoldEventInvoker>();
        // Everything seen moves with the body, which the drive-off carries away.
        GameObject& body = BuilderKit::Point(root, "Body", {0, 0, 0});
        // Without the model, three nested boxes stand in for chassis, shell and finish. The finish
        // is 4 cm larger than the shell in each direction for the same reason as the scaled copy.
        // Only this branch sets myBaseRenderer.
        if (!ModelCar(car, body, kind, chassis)) {
            car.myBaseRenderer = &Models::Add(BuilderKit::Point(body, "Chassis", {0, 0.35f, 0}), MeshKind::Cube, chassis, {1.9f, 0.3f, 3.8f});
            car.myRenderer = &Models::Add(BuilderKit::Point(body, "Shell", {0, 0.95f, 0}), MeshKind::Cube, kind.carMaterial, {1.8f, 0.9f, 3.4f});
            car.myFinalRenderer = &Models::Add(BuilderKit::Point(body, "Finish", {0, 0.96f, 0}), MeshKind::Cube, kind.carDoneMaterial, {1.84f, 0.94f, 3.44f});
            for (int i = 0; i < 4; ++i) {
                // The index picks the corner: odd numbers go to +x and the first two to the front,
                // so wheel 1 is at (0.95, 1.2) and wheel 2 at (-0.95, -1.2) in x and z. The turn
                // about z lays the cylinder's axis across the car.
                GameObject& wheel = BuilderKit::Point(body, "Wheel" + std::to_string(i), {i % 2 ? 0.95f : -0.95f, 0.35f, i < 2 ? 1.2f : -1.2f});
                wheel.transform().SetLocalEulerAngles({0, 0, 90});
                Models::Add(wheel, MeshKind::Cylinder, tyre, {0.7f, 0.15f, 0.7f});
            }
        }
        auto& confetti = Effect(body, "Confetti", {0, 1.6f, 0}, {1, 0.85f, 0.2f, 1}, 30);
        confetti.coneAngle = 60;
        car.myParticles = {&confetti};
        auto& animator = root.AddComponent<engine::Animator>();
        animator.AddParameter(kLetsGo, engine::AnimatorParameterType::Trigger);
        // The clip moves Body, not the root, so the root stays where the car was placed. Distance
        // is 2.5 times the time squared: 2.5 m after one second, 10 m after two. It has no end of
        // its own, and the infinity check keeps an untriggered car at rest.
        animator.AddClip(kLetsGo, body.transform(), [](const engine::ClipInput& in) {
            engine::ClipPose pose;
            // From a standstill, faster and faster along the car's own forward.
            if (!std::isinf(in.sinceChange)) pose.offset.z = 2.5f * in.sinceChange * in.sinceChange;
            return pose;
        });
        car.myAnimator = &animator;
    });
}

// Covers areas 0 to 3. An area counts as painted as soon as one of its lines has a paint step, and
// an area with no line gets unpainted cars. CarsOfArea must return a list for each of them, though
// entries in it may be null. A kind listed in two areas keeps the prefab made for the later one.
void SetCarModels(General::DataContainer& data, const std::vector<LineSpot>& lines)
{
    for (int area = 0; area < 4; ++area) {
        bool painted = std::any_of(lines.begin(), lines.end(), [area](const LineSpot& s) { return s.areaID == area && s.paint(); });
        for (Data::CarData* kind : *data.CarsOfArea(area))
            if (kind) kind->wholeCarPrefab = CarPrefab(*kind, painted);
    }
}

Area::ProductArea& BuildCarMachine(engine::Scene& scene, const LineSpot& spot)
{
    GameObject& root = scene.CreateObject(spot.paint() ? "PaintCarMachine" : "CarMachine");
    root.transform().SetPosition(spot.origin + spot.parts.machine);
    // Turned so that its forward, the cars' forward, runs along the line (+x): the
    // conveyor comes in over the low back wall, finished cars leave through the hatch.
    root.transform().SetEulerAngles({0, 90, 0});
    auto frame = Models::Flat("MachineFrame", spot.paint() ? Vec4(0.55f, 0.3f, 0.6f, 1) : Vec4(0.3f, 0.4f, 0.5f, 1));
    // The three walls have the same places and sizes in both branches, so the player is stopped at
    // the same spots with or without the model. Change them together. The +z end has no wall
    // because the hatch closes it.
    if (engine::ModelLibrary::Instantiate(root, "car_machine", frame)) {
        BuilderKit::Solid(root, "BackWall", {0, 0.6f, -2.8f}, {3.6f, 1.2f, 0.3f});
        BuilderKit::Solid(root, "LeftWall", {-1.8f, 1.6f, 0}, {0.3f, 3.2f, 5.6f});
        BuilderKit::Solid(root, "RightWall", {1.8f, 1.6f, 0}, {0.3f, 3.2f, 5.6f});
    } else {
        BuilderKit::Part(root, "BackWall", {0, 0.6f, -2.8f}, MeshKind::Cube, frame, {3.6f, 1.2f, 0.3f}, true);
        BuilderKit::Part(root, "LeftWall", {-1.8f, 1.6f, 0}, MeshKind::Cube, frame, {0.3f, 3.2f, 5.6f}, true);
        BuilderKit::Part(root, "RightWall", {1.8f, 1.6f, 0}, MeshKind::Cube, frame, {0.3f, 3.2f, 5.6f}, true);
        BuilderKit::Part(root, "Roof", {0, 3.3f, 0}, MeshKind::Cube, frame, {3.9f, 0.2f, 5.9f});
    }

    auto& machine = root.AddComponent<Area::ProductArea>();
    machine.areaID = spot.areaID;
    machine.isPaintArea = spot.paint();
    machine.carPos = &BuilderKit::Point(root, "CarPos", {0, 0, 0}).transform();

    // The hatch lifts while a finished car waits and drops back when the next is begun.
    GameObject& hatch = BuilderKit::Point(root, "Hatch", {0, 0, 0});
    GameObject& door = BuilderKit::Point(hatch, "Door", {0, 1.6f, 2.85f});
    Models::Look(door, "machine_hatch", Models::Flat("Hatch", {0.85f, 0.6f, 0.15f, 1}), MeshKind::Cube, {3.3f, 3.1f, 0.15f});
    auto& hatchAnimator = hatch.AddComponent<engine::Animator>();
    // Starts at 1, the closed state. Since the parameter has not changed yet, Settled returns 1
    // and the offset is 2.9 * (1 - 1) = 0, so the hatch is down from the first frame.
    hatchAnimator.AddParameter(kState, engine::AnimatorParameterType::Integer, 1);
    // From 2 upwards the hatch is open, below that closed, each way taking half a second: a
    // quarter of a second after a change to 2 it is 1.45 m up. Going from 2 to 3 counts as a
    // change too, so the lift would play again from the bottom.
    hatchAnimator.AddClip(kState, door.transform(), [](const engine::ClipInput& in) {
        engine::ClipPose pose;
        float p = Settled(in);
        pose.offset.y = 2.9f * (in.value >= 2 ? p : 1 - p);
        return pose;
    });
    machine.hatchAnimator = &hatchAnimator;

    auto steel = Models::Flat("Arm", {0.7f, 0.7f, 0.72f, 1});
    // The factor mirrors position, swing and sparks, so the two arms work towards each other.
    // Animators and muzzles are pushed in the same order, which keeps index 0 on the left arm in
    // both lists.
    for (float side : {-1.0f, 1.0f}) {
        std::string name = side < 0 ? "LeftArm" : "RightArm";
        GameObject& arm = BuilderKit::Point(root, name, {1.3f * side, 2.8f, 0});
        GameObject& reach = BuilderKit::Point(arm, "Reach", {-0.45f * side, -0.6f, 0});
        Models::Look(reach, "machine_arm", steel, MeshKind::Cylinder, {0.18f, 0.6f, 0.18f});
        auto& animator = arm.AddComponent<engine::Animator>();
        animator.AddParameter(kProcess, engine::AnimatorParameterType::Trigger);
        // `side` is captured by value because the clip outlives the loop variable. The swing
        // reaches 25 degrees and repeats about every 0.45 s. It needs a fresh trigger within each
        // 0.1 s; with longer gaps the arm snaps back to rest between calls.
        animator.AddClip(kProcess, arm.transform(), [side](const engine::ClipInput& in) {
            engine::ClipPose pose;
            // Told every frame while it works: it swings until the calls stop.
            if (in.sinceChange < 0.1f) pose.eulerDegrees.z = side * 25.0f * std::sin(in.time * 14.0f);
            return pose;
        });
        machine.machineAnimator.push_back(&animator);
        // A child of the arm, so the sparks swing with it. At rest they sit 0.7 m from the
        // machine's middle and 1.6 m up, beside the car.
        auto& sparks = Effect(arm, name + "Sparks", {-0.6f * side, -1.2f, 0}, {1, 0.7f, 0.25f, 1}, 2);
        sparks.startLifetime = 0.3f;
        machine.muzzles.push_back(&sparks);
    }
    if (spot.paint()) {
        auto& sprays = root.AddComponent<EnvironmentObjects::SprayController>();
        for (float side : {-1.0f, 1.0f}) {
            // The nozzles stand 1.5 m out, just inside the side walls, whose inner faces are at
            // 1.65 m, and their tilt is mirrored by `side`.
            auto& nozzle = Effect(root, side < 0 ? "LeftSpray" : "RightSpray", {1.5f * side, 1.2f, 0}, {0.9f, 0.3f, 0.6f, 1}, 20);
            nozzle.transform().SetLocalEulerAngles({0, 0, side * 70.0f});
            sprays.particles.push_back(&nozzle);
        }
    }
    return machine;
}

Area::ProductBoxArea& BuildBoxLift(engine::Scene& scene, const LineSpot& spot, Area::ProductArea& machine, const AssemblyAssets& assets)
{
    GameObject& root = scene.CreateObject(spot.paint() ? FactoryNames::kBarrelLift : FactoryNames::kBoxLift);
    root.transform().SetPosition(spot.origin + spot.parts.lift);
    auto& volume = BuilderKit::FloorTrigger(root, {3.2f, 2.5f, 3.2f});
    // The lift's model: its pad, its frame and the conveyor up into the machine.
    auto pad = Models::Flat("LiftPad", spot.paint() ? Vec4(0.7f, 0.45f, 0.8f, 1) : Vec4(0.35f, 0.75f, 0.45f, 1));
    GameObject* model = engine::ModelLibrary::Instantiate(root, "box_lift", pad);
    const bool modelled = model != nullptr;
    if (!modelled) BuilderKit::Part(root, "Pad", {0, 0.02f, 0}, MeshKind::Cube, Models::Flat("LiftPad", {0.2f, 0.65f, 0.35f, 1}), {3, 0.04f, 3});

    auto& lift = root.AddComponent<Area::ProductBoxArea>();
    // The platform is animated only when the loaded model has a part of that name; otherwise
    // lift.platform keeps its default.
    if (engine::Transform* platform = model ? Models::Part(*model, "Platform") : nullptr) lift.platform = &PlatformLift(*model, *platform);
    lift.areaID = spot.areaID;
    lift.pieceType = spot.kind;
    lift.myProductArea = &machine;
    lift.myCollider = &volume;
    // The way back from machine to lift. It is set here because the machine is built before any
    // lift exists.
    machine.productBoxArea = &lift;
    // Eight to a layer (four along the conveyor, two across), layers upwards.
    int slots = assets.LiftSlots();
    for (int i = 0; i < slots; ++i) {
        // Slots fill one row of four, then the second row, then the next layer. Slot 13 is layer
        // 1, across 1, along 1, which puts it at (-0.35, 0.52, 0.25). The order of `positions` is
        // therefore the stacking order, bottom layer first.
        int layer = i / 8, across = i % 8 / 4, along = i % 4;
        Vec3 at{-0.9f + kSlotStep * float(along), 0.05f + 0.47f * float(layer), -0.3f + kSlotStep * float(across)};
        lift.positions.push_back(&BuilderKit::Point(root, "Slot" + std::to_string(i), at).transform());
    }
    // On the pad behind the boxes: a worker standing there is inside the lift's volume.
    lift.boxArea = &BuilderKit::Point(root, "WorkerSpot", {0, 0, -1.1f}).transform();
    lift.levels = assets.liftLevels;
    // Needs at least one authored level, as front() on an empty list is undefined, and has to
    // follow the copy above because it reads the lift's own list.
    lift.currLevelInfo = lift.levels.front();

    // The conveyor climbs from the pad's far edge through the machine's side wall.
    lift.boxJumpPos = &BuilderKit::Point(root, "BoxJumpPos", {1.6f, 1.0f, 0}).transform();
    auto& path = BuilderKit::Point(root, "Conveyor", {0, 0, 0}).AddComponent<engine::SmoothPath>();
    // The first point equals BoxJumpPos, so a box starts its ride exactly where its jump lands.
    // Move both together. The last stretch is nearly level, at 2.5 to 2.6 m, above the 1.2 m back
    // wall.
    path.waypoints = {{1.6f, 1.0f, 0}, {2.6f, 1.9f, 0}, {3.6f, 2.5f, 0}, {4.3f, 2.6f, 0}};
    lift.myPath = &path;
    auto belt = Models::Flat("Belt", {0.15f, 0.15f, 0.17f, 1});
    belt->mainTexture = "belt_stripes";
    GameObject& beltPart = BuilderKit::Point(root, "Belt", {2.7f, 1.65f, 0});
    // Follows the climb of the path, which rises 1.5 m over 2 m between its first and third
    // points, close to 37 degrees.
    beltPart.transform().SetLocalEulerAngles({0, 0, 36});
    if (!modelled) Models::Add(beltPart, MeshKind::Cube, belt, {2.4f, 0.08f, 0.6f});
    // Scrolling works on the material, not on a mesh, so it is set up whether or not the plain
    // belt is drawn.
    auto& scroll = beltPart.AddComponent<EnvironmentObjects::MaterialTiling>();
    scroll.mat = belt;
    scroll.dir = {1, 0};
    scroll.speed = 0.8f;

    lift.maxCanvas = &BuilderKit::Point(root, FactoryNames::kLiftFull, {0, 3, 0});
    Models::Add(*lift.maxCanvas, MeshKind::Quad, Models::Flat("FullSign", {0.9f, 0.15f, 0.1f, 1}), {1.4f, 0.5f, 1});
    // Only the "full" sign starts hidden; the one asking for boxes is left on, which suits a lift
    // that starts without any.
    lift.maxCanvas->SetActive(false);
    lift.needBoxCanvas = &BuilderKit::Point(root, FactoryNames::kLiftNeedsBoxes, {0, 2.4f, 0});
    Models::Add(*lift.needBoxCanvas, MeshKind::Quad, Models::Flat("NeedBoxesSign", {0.95f, 0.85f, 0.2f, 1}), {0.8f, 0.8f, 1});
    return lift;
}

AssemblyParts BuildAssembly(engine::Scene& scene, const LineSpot& spot, const AssemblyAssets& assets)
{
    AssemblyParts parts;
    parts.machine = &BuildCarMachine(scene, spot);
    parts.lift = &BuildBoxLift(scene, spot, *parts.machine, assets);
    return parts;
}

}  // namespace Scenes
