#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/path/PathCart.h"
#include "engine/path/SmoothPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/area/BoxController.h"
#include "game/area/CarController.h"
#include "game/area/CarSoldEventInvoker.h"
#include "game/area/ProductArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/player/BoxCarryController.h"
#include "game/tutorial/IndicatorManager.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/BriskPoolMono.h"
#include "game/utils/MonoPools.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// The car end of one line, built as a loaded scene would be: the data container with a
// box and a barrel pool and one car kind per line, a tutorial manager that counts cars,
// and, on demand, an assembly machine with its car, a box lift in front of it and
// figures carrying stacks. Cars take `carBoxes` boxes.
class AssemblyFixture : public GameFixture {
protected:
    static constexpr int kProcess = engine::Animator::StringToHash("Process");
    static constexpr int kState = engine::Animator::StringToHash("State");
    static constexpr int kLetsGo = engine::Animator::StringToHash("LetsGo");

    PellanUtils::Pooling::MonoPools boxDef, barrelDef, metalDef, paintDef;
    std::vector<std::unique_ptr<Data::CarData>> cars;   // one kind per car level
    General::DataContainer* data = nullptr;

    ~AssemblyFixture() override { Tutorial::IndicatorManager::Clear(); }

    // The core; call it first. Each entry of `boxesPerLevel` is one car level. With
    // `linePools`, the junk piece pools join, and every line pool takes the game's own
    // templates through `setLinePools` (called inside the build, before the pools wake).
    void BuildCore(std::vector<int> boxesPerLevel = {3}, void (*setLinePools)(General::DataContainer&) = nullptr)
    {
        engine::Scene::BuildScope build(scene());
        auto box = [](bool barrel) {
            return engine::Prefab(barrel ? "Barrel" : "Box", [](engine::GameObject& root) {
                auto& cart = root.AddComponent<engine::PathCart>();
                root.AddComponent<Area::BoxController>().myDolly = &cart;
            });
        };
        boxDef._name = "Box";
        boxDef._object = box(false);
        boxDef._startCount = 4;
        barrelDef._name = "Barrel";
        barrelDef._object = box(true);
        barrelDef._startCount = 4;
        for (int count : boxesPerLevel) AddCarKind(count);
        data = &scene().CreateObject("Data").AddComponent<General::DataContainer>();
        data->boxPool = &boxDef;
        data->paintBarrelPool = &barrelDef;
        for (auto& c : cars)
            for (auto* line : {&data->product1Cars, &data->product2Cars, &data->product3Cars, &data->product4Cars}) line->push_back(c.get());
        auto& pools = scene().CreateObject("Pools").AddComponent<PellanUtils::Pooling::BriskPoolMono>();
        pools._pools = {&boxDef, &barrelDef};
        if (setLinePools) {
            metalDef._name = "MetalPieces";
            paintDef._name = "PaintPieces";
            data->metalPiecesPool = &metalDef;
            data->paintPiecesPool = &paintDef;
            setLinePools(*data);
            pools._pools.push_back(&metalDef);
            pools._pools.push_back(&paintDef);
        }
        data->indicatorManager = &scene().CreateObject("Tutorial").AddComponent<Tutorial::IndicatorManager>();
    }

    // A car kind of `boxes` boxes, kept by the fixture (the lines list those made by BuildCore).
    Data::CarData& AddCarKind(int boxes)
    {
        auto car = std::make_unique<Data::CarData>();
        car->name = "Car" + std::to_string(cars.size());
        car->maxBoxCount = {boxes};
        car->upgradePrice = {0};
        car->carMaterial = std::make_shared<engine::Material>();
        car->carDoneMaterial = std::make_shared<engine::Material>();
        car->wholeCarPrefab = CarPrefab(*car);
        cars.push_back(std::move(car));
        return *cars.back();
    }

    // A car as its template is authored: base, main and finished bodies, an animator and
    // one sale effect. The reveal runs from -1 to 1.
    static engine::Prefab CarPrefab(Data::CarData& kind)
    {
        return engine::Prefab(kind.name, [&kind](engine::GameObject& root) {
            engine::Scene& s = root.scene();
            auto& car = root.AddComponent<Area::CarController>();
            car.myData = &kind;
            car.minMaxShaderValues = {-1, 1};
            car.carSoldEvent = &root.AddComponent<Area::CarSoldEventInvoker>();
            car.myBaseRenderer = &s.CreateObject("Base", &root).AddComponent<engine::MeshRenderer>();
            car.myRenderer = &s.CreateObject("Body", &root).AddComponent<engine::MeshRenderer>();
            car.myFinalRenderer = &s.CreateObject("Final", &root).AddComponent<engine::MeshRenderer>();
            car.myAnimator = &root.AddComponent<engine::Animator>();
            car.myParticles = {&s.CreateObject("Confetti", &root).AddComponent<engine::ParticleSystem>()};
        });
    }

    struct Machine {
        Area::ProductArea* area = nullptr;
        engine::Animator* hatch = nullptr;
        engine::Animator* arm = nullptr;
        engine::ParticleSystem* muzzle = nullptr;
    };

    Machine BuildMachine(int areaID = 0, bool paint = false, engine::Vec3 at = {10, 0, 0})
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& root = scene().CreateObject("Machine" + std::to_string(areaID));
        root.transform().SetPosition(at);
        Machine m;
        m.area = &root.AddComponent<Area::ProductArea>();
        m.area->areaID = areaID;
        m.area->isPaintArea = paint;
        engine::GameObject& spot = scene().CreateObject("CarPos", &root);
        spot.transform().SetLocalPosition({0, 0, 1});
        m.area->carPos = &spot.transform();
        m.hatch = &scene().CreateObject("Hatch", &root).AddComponent<engine::Animator>();
        m.arm = &scene().CreateObject("Arm", &root).AddComponent<engine::Animator>();
        m.muzzle = &scene().CreateObject("Muzzle", &root).AddComponent<engine::ParticleSystem>();
        m.area->hatchAnimator = m.hatch;
        m.area->machineAnimator = {m.arm};
        m.area->muzzles = {m.muzzle};
        return m;
    }

    // A lift 5 m in front of the machine, with `slots` slots and a conveyor 2 m long.
    Area::ProductBoxArea& BuildLift(Machine& m, int slots = 6, int maxBoxCount = 6, float cooldown = 0.5f)
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& root = scene().CreateObject("Lift" + std::to_string(m.area->areaID));
        root.transform().SetPosition(m.area->transform().position() - engine::Vec3(5, 0, 0));
        auto& volume = root.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {3, 2, 3};
        auto& lift = root.AddComponent<Area::ProductBoxArea>();
        lift.areaID = m.area->areaID;
        lift.pieceType = m.area->isPaintArea ? General::PieceType::PaintPiece : General::PieceType::MetalPiece;
        lift.myProductArea = m.area;
        lift.myCollider = &volume;
        m.area->productBoxArea = &lift;
        lift.boxJumpPos = &Point(root, "JumpPos", {1.5f, 1, 0});
        auto& path = scene().CreateObject("Conveyor", &root).AddComponent<engine::SmoothPath>();
        path.waypoints = {{1.5f, 1, 0}, {2.5f, 1.5f, 0}, {3.5f, 1, 0}};
        lift.myPath = &path;
        lift.maxCanvas = &scene().CreateObject("Max", &root);
        lift.needBoxCanvas = &scene().CreateObject("NeedBox", &root);
        for (int i = 0; i < slots; ++i) lift.positions.push_back(&Point(root, "Slot" + std::to_string(i), {-1, 0.1f, float(i) * 0.5f}));
        lift.levels = {{maxBoxCount, cooldown, 0}};
        lift.currLevelInfo = lift.levels[0];
        return lift;
    }

    // A figure far from everything with one stack of `slots` slots, the lowest
    // `carried` of them shown as if picked up.
    Player::BoxCarryController& BuildCarrier(const std::string& tag, General::PieceType kind, int slots, int carried,
                                             engine::Vec3 at = {-20, 0, 0})
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& figure = scene().CreateObject(tag + "Figure");
        figure.tag = tag;
        figure.transform().SetPosition(at);
        figure.AddComponent<engine::Rigidbody>().isKinematic = true;
        figure.AddComponent<engine::BoxCollider>().size = {0.8f, 1.8f, 0.8f};
        engine::GameObject& stack = scene().CreateObject("Stack", &figure);
        auto& carrier = stack.AddComponent<Player::BoxCarryController>();
        carrier.pieceType = kind;
        carrier.isBarrelCarrier = kind == General::PieceType::PaintPiece;
        carrier.maxBoxCount = slots;
        for (int i = 0; i < slots; ++i) {
            engine::GameObject& slot = scene().CreateObject("Held" + std::to_string(i), &stack);
            slot.transform().SetLocalPosition({0, 1 + 0.5f * float(i), 0.6f});
            slot.SetActive(i < carried);
            carrier.boxes.push_back(&slot);
        }
        carrier.currentBoxCount = carried;
        return carrier;
    }

    static engine::Transform& Point(engine::GameObject& parent, const std::string& name, engine::Vec3 at)
    {
        engine::GameObject& p = parent.scene().CreateObject(name, &parent);
        p.transform().SetLocalPosition(at);
        return p.transform();
    }

    // A fresh box from the pool, handed to the lift as a carrier's throw would.
    Area::BoxController& Throw(Area::ProductBoxArea& lift, bool barrel = false)
    {
        auto* box = PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(barrel ? barrelDef : boxDef);
        auto* bc = box->GetComponent<Area::BoxController>();
        General::GameEvents::BoxDelivered(&lift, bc);
        return *bc;
    }

    PellanUtils::Pooling::MonoPools& Live(const PellanUtils::Pooling::MonoPools& def)
    {
        return *PellanUtils::Pooling::BriskPoolManager::PoolInit().GetPool(def);
    }
};

}  // namespace testing_support
