#include "game/scene/factory/BuildProductionLine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/model/ModelLibrary.h"
#include "engine/path/PathCart.h"
#include "engine/path/SmoothPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/area/BoxArea.h"
#include "game/area/BoxController.h"
#include "game/area/GrinderManager.h"
#include "game/area/PieceBehaviours.h"
#include "game/area/PileArea.h"
#include "game/core/DataContainer.h"
#include "game/scene/kit/BuilderKit.h"
#include "game/scene/kit/Models.h"
#include "game/utils/MonoPools.h"
#include "names/FactoryNames.h"

namespace Scenes {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

engine::SmoothPath& Path(GameObject& parent, const std::string& name, std::vector<Vec3> waypoints)
{
    auto& path = parent.scene().CreateObject(name, &parent).AddComponent<engine::SmoothPath>();
    path.waypoints = std::move(waypoints);
    return path;
}

void Fill(PellanUtils::Pooling::MonoPools* pool, const char* name, engine::Prefab prefab, int startCount)
{
    assert(pool && "SetLinePools: give the data container its pool definitions first");
    if (pool->_name == "NewPool") pool->_name = name;
    if (pool->_startCount == 0) pool->_startCount = startCount;
    pool->_object = std::move(prefab);
}

}  // namespace

engine::Prefab PiecePrefab(General::PieceType kind)
{
    bool paint = kind == General::PieceType::PaintPiece;
    std::vector<std::shared_ptr<engine::Material>> looks;
    if (paint)
        looks = {Models::Flat("PaintRed", {0.85f, 0.2f, 0.2f, 1}), Models::Flat("PaintYellow", {0.95f, 0.8f, 0.15f, 1}),
                 Models::Flat("PaintBlue", {0.2f, 0.45f, 0.9f, 1})};
    else
        looks = {Models::Flat("Steel", {0.62f, 0.64f, 0.68f, 1}), Models::Flat("Rust", {0.55f, 0.33f, 0.2f, 1}), Models::Flat("Iron", {0.38f, 0.4f, 0.42f, 1})};
    return engine::Prefab(paint ? FactoryNames::kPaintPiece : FactoryNames::kMetalPiece, [kind, looks](GameObject& root) {
        // A loose piece off the pile: it rides through the pile and its neighbours until it lands.
        root.layer = EnvironmentObjects::PieceBehaviours::kClaimedLayer;
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.mass = 0.2f;
        body.isKinematic = true;
        body.useGravity = false;
        // A piece lying still in the heap holds there until one under or beside it is taken.
        // Of those still at rest after 0.3 s, nearly all stay put: over the next 0.2 s
        // 85 % moved less than 2 mm and 99 % less than a centimetre.
        body.freezeAtRestAfter = 0.3f;
        root.AddComponent<engine::BoxCollider>().size = Vec3(0.22f);
        auto& cart = root.AddComponent<engine::PathCart>();
        cart.positionUnits = engine::PositionUnits::Normalized;
        cart.followRotation = false;
        auto& piece = root.AddComponent<EnvironmentObjects::PieceBehaviours>();
        piece.pieceType = kind;
        piece.myDolly = &cart;
        piece.myBody = &body;
        // Three shapes per kind; the piece shows one of them.
        const char* shapes[] = {"junk_panel", "junk_pipe", "junk_can"};
        if (kind == General::PieceType::PaintPiece) shapes[0] = "paint_can", shapes[1] = "paint_bucket", shapes[2] = "paint_tube";
        const char* names[] = {"Chunk", "Lump", "Pipe"};
        const engine::MeshKind meshes[] = {engine::MeshKind::Cube, engine::MeshKind::Sphere, engine::MeshKind::Cylinder};
        const Vec3 sizes[] = {Vec3(0.22f), Vec3(0.25f), {0.14f, 0.24f, 0.14f}};
        for (int i = 0; i < 3; ++i) {
            GameObject& look = BuilderKit::Point(root, names[i], {0, 0, 0});
            Models::Look(look, shapes[i], looks[size_t(i)], meshes[i], sizes[i]);
            piece.metals.push_back(&look);
        }
    });
}

engine::Prefab BoxPrefab(bool barrel)
{
    auto look = barrel ? Models::Flat("Barrel", {0.15f, 0.5f, 0.85f, 1}) : Models::Flat("Crate", {0.6f, 0.42f, 0.22f, 1});
    return engine::Prefab(barrel ? FactoryNames::kPaintBarrel : FactoryNames::kBox, [barrel, look](GameObject& root) {
        auto& cart = root.AddComponent<engine::PathCart>();
        cart.positionUnits = engine::PositionUnits::Distance;
        root.AddComponent<Area::BoxController>().myDolly = &cart;
        GameObject& shape = BuilderKit::Point(root, barrel ? "Drum" : "Crate", {0, 0, 0});
        // The models stand on the floor; the primitives are centred, so they go up by half.
        GameObject& drawn = Models::Look(shape, barrel ? "barrel" : "box", look, barrel ? engine::MeshKind::Cylinder : engine::MeshKind::Cube,
                                         barrel ? Vec3(0.42f, 0.28f, 0.42f) : Vec3(0.5f));
        if (drawn.name == "Model") shape.transform().SetLocalPosition({0, barrel ? 0.28f : 0.25f, 0});
    });
}

void SetLinePools(General::DataContainer& data)
{
    Fill(data.metalPiecesPool, "MetalPiece", PiecePrefab(General::PieceType::MetalPiece), 30);
    Fill(data.paintPiecesPool, "PaintPiece", PiecePrefab(General::PieceType::PaintPiece), 30);
    Fill(data.boxPool, "Box", BoxPrefab(false), 12);
    Fill(data.paintBarrelPool, "PaintBarrel", BoxPrefab(true), 12);
}

Area::PileArea& BuildPile(engine::Scene& scene, const LineSpot& spot, int pileCount)
{
    GameObject& root = scene.CreateObject(spot.paint() ? "PaintPile" : "MetalPile");
    root.tag = FactoryNames::kPileTag;
    root.layer = kPileZoneLayer;
    root.transform().SetPosition(spot.origin + spot.parts.pile);
    BuilderKit::Trigger(root, {4.6f, 3, 4.6f}, {0, 1.5f, 0});

    // A low bin keeps the dropped pieces together, within a magnet's reach of its middle.
    auto bin = Models::Flat("Bin", spot.paint() ? Vec4(0.55f, 0.35f, 0.7f, 1) : Vec4(0.3f, 0.5f, 0.75f, 1));
    // The bin's model (walls, chute and its gantry) draws the walls, which stay colliders.
    const bool drawn = !engine::ModelLibrary::Instantiate(root, "junk_bin", bin);
    if (drawn) bin = Models::Flat("Bin", {0.3f, 0.32f, 0.3f, 1});
    auto binPart = [&](const char* name, const Vec3& at, const Vec3& size) {
        if (drawn) BuilderKit::Part(root, name, at, engine::MeshKind::Cube, bin, size, true);
        else BuilderKit::Solid(root, name, at, size);
    };
    const LineShapes& shape = spot.parts.shapes;
    const Vec3 size = shape.binSize;
    const float wall = shape.binWall, acrossAt = (size.x - wall) / 2, alongAt = (size.z - wall) / 2;
    binPart("BinFloor", {0, -0.1f, 0}, {size.x, 0.2f, size.z});
    binPart("BinWallLeft", {-acrossAt, size.y / 2, 0}, {wall, size.y, size.z});
    binPart("BinWallRight", {acrossAt, size.y / 2, 0}, {wall, size.y, size.z});
    binPart("BinWallBack", {0, size.y / 2, -alongAt}, {size.x, size.y, wall});
    binPart("BinWallFront", {0, size.y / 2, alongAt}, {size.x, size.y, wall});
    // Pieces all drop on one spot; a block standing on its corner there tips each one
    // aside, so they heap up instead of stacking into a tower. Unlike the other parts it is
    // a unit box, scaled: a turned collider's size is read back from its matrix, and a box
    // of size 0.6 would come out a rounding away from this one, which the heap feels.
    GameObject& spreader = BuilderKit::Point(root, "Spreader", shape.spreaderAt);
    spreader.transform().SetLocalScale(Vec3(shape.spreaderSide));
    if (drawn) Models::Add(spreader, engine::MeshKind::Cube, bin, Vec3(1));
    spreader.AddComponent<engine::BoxCollider>();
    spreader.transform().SetLocalEulerAngles({45, 0, 35.26f});
    // The chute's mouth, where the pieces come in, when no model draws it.
    if (drawn)
        BuilderKit::Part(root, "Chute", shape.pileIn.front() - Vec3(0, 0.3f, 0), engine::MeshKind::Cube, Models::Flat("Chute", {0.25f, 0.25f, 0.3f, 1}),
                         {0.8f, 0.4f, 0.8f});

    auto& pile = root.AddComponent<Area::PileArea>();
    pile.isPaintArea = spot.paint();
    pile.maxPileCount = pileCount;
    pile.myPath = &Path(root, "PilePath", shape.pileIn);
    return pile;
}

Area::BoxArea& BuildBoxOutput(engine::Scene& scene, const LineSpot& spot, int slots)
{
    GameObject& root = scene.CreateObject(spot.paint() ? "BarrelOutput" : "BoxOutput");
    // The same volume is the player's zone that brings the matching carrier out.
    root.tag = spot.paint() ? FactoryNames::kBarrelOutputTag : FactoryNames::kBoxOutputTag;
    root.transform().SetPosition(spot.origin + spot.parts.output);
    // Two columns of slots running back from the grinder's side.
    const float across = spot.parts.shapes.slotAcross, along = spot.parts.shapes.slotAlong;
    const int rows = (slots + 1) / 2;
    const float depth = along * float(rows), middle = 0.5f * depth - along;   // of the rows, along the output
    BuilderKit::Trigger(root, {3.6f, 2.5f, std::max(3.6f, depth + 1.6f)}, {0, 1.25f, middle});
    if (Models::Has("conveyor")) {
        // A roller bed of one-metre segments under the slots, its rollers running.
        const int segments = int(std::ceil(depth + 0.4f));
        for (int s = 0; s < segments; ++s) {
            GameObject& segment = BuilderKit::Point(root, "Bed" + std::to_string(s), {0, 0, -along / 2 - 0.6f + 0.5f + float(s)});
            GameObject& bed = Models::Look(segment, "conveyor", nullptr, engine::MeshKind::Cube, Vec3(1));
            for (const char* name : {"Roller0", "Roller1", "Roller2", "Roller3"})
                if (engine::Transform* roller = Models::Part(bed, name))
                    Models::Loop(bed, *roller, [](float t) {
                        engine::ClipPose pose;
                        pose.eulerDegrees.x = std::fmod(240.0f * t, 360.0f);
                        return pose;
                    });
        }
    } else {
        BuilderKit::Part(root, FactoryNames::kOutputPad, {0, 0.02f, middle}, engine::MeshKind::Cube, Models::Flat("Pad", {0.85f, 0.75f, 0.2f, 1}),
                         {2.4f, 0.04f, depth + 0.4f});
    }

    auto& output = root.AddComponent<Area::BoxArea>();
    output.pieceType = spot.kind;
    for (int i = 0; i < slots; ++i)
        output.positions.push_back(
            &BuilderKit::Point(root, "Slot" + std::to_string(i), {-across / 2 + across * float(i % 2), 0.05f, -along / 2 + along * float(i / 2)}).transform());
    return output;
}

Area::GrinderManager& BuildGrinder(engine::Scene& scene, const LineSpot& spot, const std::vector<GrinderLevel>& levels,
                                   Area::BoxArea& output)
{
    GameObject& root = scene.CreateObject(spot.paint() ? "PaintGrinder" : "MetalGrinder");
    root.tag = FactoryNames::kGrinderTag;
    root.transform().SetPosition(spot.origin + spot.parts.grinder);
    BuilderKit::Trigger(root, {3.2f, 3, 3.2f}, {0, 1.5f, 0});

    auto& grinder = root.AddComponent<Area::GrinderManager>();
    grinder.areaID = spot.areaID;
    grinder.isPaintGrinder = spot.paint();
    grinder.pieceType = spot.kind;
    grinder.boxArea = &output;
    grinder.boxPositions = output.positions;
    grinder.fillingPos = &BuilderKit::Point(root, "FillingPos", {-2.2f, 0, 0}).transform();
    grinder.levelUpPos = &BuilderKit::Point(root, "LevelUpPos", {0, 3.4f, 0}).transform();
    grinder.grindPositions = {&BuilderKit::Point(root, "GrindPosA", {-0.4f, 2.0f, 0}).transform(), &BuilderKit::Point(root, "GrindPosB", {0.4f, 2.0f, 0.2f}).transform()};

    const Vec4 colours[] = {{0.7f, 0.25f, 0.2f, 1}, {0.3f, 0.55f, 0.3f, 1}, {0.25f, 0.35f, 0.7f, 1}, {0.6f, 0.5f, 0.15f, 1}};
    for (size_t i = 0; i < levels.size(); ++i) {
        float grow = 0.15f * float(i);
        GameObject& model = scene.CreateObject("Level" + std::to_string(i), &root);
        const std::string modelName = "grinder_" + std::to_string(std::min<size_t>(i, 3));
        GameObject& body = engine::ModelLibrary::Find(modelName)
                               ? Models::Look(BuilderKit::Point(model, "Body", {0, 0, 0}), modelName, nullptr, engine::MeshKind::Cube, Vec3(1))
                               : BuilderKit::Part(model, "Body", {0, 0.9f + 0.5f * grow, 0}, engine::MeshKind::Cube,
                                                  Models::Flat("Grinder" + std::to_string(i), colours[i % 4]), {2.2f + grow, 1.8f + grow, 2.2f + grow});
        auto& animator = model.AddComponent<engine::Animator>();
        // The rollers turn against each other while it grinds.
        for (auto [part, turn] : {std::pair{"TeethA", 520.0f}, std::pair{"TeethB", -520.0f}}) {
            engine::Transform* roller = Models::Part(body, part);
            if (!roller) continue;
            animator.AddClip(Area::GrinderManager::kGrind, *roller, [turn](const engine::ClipInput& in) {
                engine::ClipPose pose;
                if (in.value > 0.5f) pose.eulerDegrees.x = std::fmod(turn * in.time, 360.0f);
                return pose;
            });
        }
        animator.AddParameter(Area::GrinderManager::kGrind, engine::AnimatorParameterType::Bool);
        animator.AddClip(Area::GrinderManager::kGrind, body.transform(), [](const engine::ClipInput& in) {
            engine::ClipPose pose;
            if (in.value > 0.5f) {
                pose.offset.y = 0.03f * std::sin(in.time * 40.0f);
                pose.eulerDegrees.y = 1.5f * std::sin(in.time * 27.0f);
            }
            return pose;
        });
        // Paths stay outside the level models: a box must keep riding while a model is swapped.
        Area::GrinderInfo row;
        row.grinderObject = &model;
        row.grindAnimator = &animator;
        row.boxCapacity = levels[i].boxCapacity;
        row.grindSpeed = levels[i].grindSpeed;
        row.upgradePrice = levels[i].upgradePrice;
        // A bigger level's housing starts the boxes a little further out.
        for (size_t p = 0; p < spot.parts.shapes.boxPaths.size(); ++p) {
            std::vector<Vec3> way = spot.parts.shapes.boxPaths[p];
            way.front().x += 0.1f * grow;
            row.paths.push_back(&Path(root, "BoxPath" + std::to_string(i) + char('A' + p), std::move(way)));
        }
        grinder.grinders.push_back(row);
    }

    auto& sparks = BuilderKit::Point(root, "GrindSparks", {0, 2.2f, 0}).AddComponent<engine::ParticleSystem>();
    sparks.startColor = spot.paint() ? Vec4(0.9f, 0.4f, 0.8f, 1) : Vec4(1, 0.6f, 0.2f, 1);
    sparks.burstCount = 8;
    grinder.grindParticles = {&sparks};
    auto& dust = BuilderKit::Point(root, "Dust", {3, 0, 0}).AddComponent<engine::ParticleSystem>();
    dust.startColor = {0.75f, 0.7f, 0.6f, 1};
    dust.startSpeed = 1.5f;
    grinder.dustParticle = &dust;
    // On the side the player walks in from and below the station's sign, so nothing covers it.
    auto plateOf = [](engine::Text& caption) -> GameObject& { return caption.transform().parent()->gameObject(); };
    grinder.maxCanvas = &plateOf(Models::Sign(root, FactoryNames::kGrinderFull, {0, 1.7f, 1.9f}, {2.2f, 0.9f}, "FULL", 0.7f, {0.85f, 0.1f, 0.1f, 0.95f}, {1, 1, 1, 1}));
    grinder.maxCanvas->SetActive(false);
    grinder.wastedCue = &plateOf(Models::Sign(root, "WastedCue", {0, 2.5f, 1.9f}, {2.6f, 0.6f}, "FULL! LOST", 0.42f, {0, 0, 0, 0}, {1, 0.85f, 0.2f, 1}));
    grinder.wastedCue->SetActive(false);
    return grinder;
}

ProductionLineParts BuildProductionLine(engine::Scene& scene, const LineSpot& spot, const LineAssets& assets)
{
    // Loose pieces (riding in, or claimed and flying to their magnet) pass through the
    // pile and each other.
    engine::Physics::IgnoreLayerCollision(EnvironmentObjects::PieceBehaviours::kClaimedLayer, EnvironmentObjects::PieceBehaviours::kPileLayer);
    engine::Physics::IgnoreLayerCollision(EnvironmentObjects::PieceBehaviours::kClaimedLayer, EnvironmentObjects::PieceBehaviours::kClaimedLayer);
    engine::Physics::IgnoreLayerCollision(kPileZoneLayer, EnvironmentObjects::PieceBehaviours::kPileLayer);
    engine::Physics::IgnoreLayerCollision(kPileZoneLayer, EnvironmentObjects::PieceBehaviours::kClaimedLayer);
    ProductionLineParts parts;
    int slots = 1;
    for (const GrinderLevel& level : assets.grinderLevels) slots = std::max(slots, level.boxCapacity);
    parts.pile = &BuildPile(scene, spot, assets.pileCount);
    parts.output = &BuildBoxOutput(scene, spot, slots);
    parts.grinder = &BuildGrinder(scene, spot, assets.grinderLevels, *parts.output);
    return parts;
}

}  // namespace Scenes
