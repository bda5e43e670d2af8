/*
 * Runs an area's car machine: it puts a car on the build spot, flies boxes into it and drives the
 * arm and hatch animations. Events drive it, and handlers ignore those carrying another area's
 * number. A box starts an arm period and, on landing, is reported to the current car and handed
 * back to its pool. Completion detaches the car and opens the hatch; a sale places the next car at
 * once and closes the hatch later.
 */
#include "game/area/ProductArea.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/area/BoxController.h"
#include "game/area/CarController.h"
#include "game/area/CarSoldEventInvoker.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/StoredValues.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"

namespace Area {

namespace {
constexpr int kProcess = engine::Animator::StringToHash("Process");
constexpr int kState = engine::Animator::StringToHash("State");
// Values for the hatch animator's State integer: 1 while a car is being built, 2 once it is
// complete.
constexpr int kHatchBuilding = 1;
constexpr int kHatchComplete = 2;
}  // namespace

void ProductArea::OnEnable()
{
    dataContainer = General::DataContainer::dataContainer;
    SetHatch(kHatchBuilding);
    General::GameEvents::onBoxJumpOffToCar.Subscribe(this, &ProductArea::BoxJumping);
    General::GameEvents::onCarSold.Subscribe(this, &ProductArea::CarSold);
    General::GameEvents::onCarCompleted.Subscribe(this, &ProductArea::CarCompleted);
}

void ProductArea::OnDisable()
{
    General::GameEvents::onBoxJumpOffToCar.Unsubscribe(this, &ProductArea::BoxJumping);
    General::GameEvents::onCarSold.Unsubscribe(this, &ProductArea::CarSold);
    General::GameEvents::onCarCompleted.Unsubscribe(this, &ProductArea::CarCompleted);
}

void ProductArea::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    SetHatch(kHatchBuilding);
    // The sale handler is subscribed in OnEnable but only answers a sale, so the very first car
    // has to be placed here.
    GiveCar();
}

void ProductArea::LateUpdate()
{
    if (canMachineArmsProcess) MachineProcess();
}

void ProductArea::GiveCar()
{
    const std::string area = std::to_string(areaID);
    const std::vector<Data::CarData*>* cars = dataContainer ? dataContainer->CarsOfArea(areaID) : nullptr;
    // A null dataContainer gives null cars, so the first test ends the condition before the
    // container is dereferenced.
    if (!cars || dataContainer->product1Cars.empty() || cars->empty()) {
        engine::Log::Error("The car machine of area " + area + " has no car kinds to build");
        return;
    }
    // The number of car levels is the length of the first line's list, for every line.
    int level = 0;
    Data::StoredValues::ReadLevel(Data::StoredValues::Key("CarLevel", areaID), level, int(dataContainer->product1Cars.size()));
    if (level >= int(cars->size())) {
        engine::Log::Error("Area " + area + " lists " + std::to_string(cars->size()) + " car kinds, fewer than the " +
                           std::to_string(dataContainer->product1Cars.size()) + " car levels; building its last kind");
        // Falls back to the last kind: level 4 in a list of 3 kinds becomes index 2. The list was
        // found non-empty above, so the index cannot drop below 0.
        level = int(cars->size()) - 1;
    }
    Data::CarData* kind = (*cars)[size_t(level)];
    if (!kind || !kind->wholeCarPrefab.isSet() || !carPos) {
        engine::Log::Error("The car machine of area " + area + " has no car model or build spot for car level " + std::to_string(level));
        return;
    }
    // Reuse comes first; a new copy is instantiated only when no put-away car of this kind exists.
    CarController* car = PutAwayCarOf(kind);
    engine::GameObject& placed = car ? car->gameObject() : kind->wholeCarPrefab.Instantiate(gameObject().scene(), &carPos->gameObject());
    // A car put away is placed before it is switched on, so it begins as a new copy would.
    placed.SetParent(&carPos->gameObject(), false);
    placed.transform().SetLocalPosition(engine::Vec3(0));
    placed.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    if (car) {
        placed.SetActive(true);
    } else {
        car = placed.GetComponent<CarController>();
        if (!car) return;
        // Only new copies are recorded. A reused car came out of this list, so adding it again
        // would list it twice.
        madeCars_.push_back(car);
    }
    carController = car;
    // Written on reused cars as well as new ones, together with the sold event's car and area.
    car->areaID = areaID;
    if (car->carSoldEvent) {
        car->carSoldEvent->cc = car;
        car->carSoldEvent->areaID = areaID;
    }
}

CarController* ProductArea::PutAwayCarOf(const Data::CarData* kind) const
{
    // Both tests matter: a sold car that is still driving off is active, so it is passed over and
    // a new copy is made instead.
    for (CarController* car : madeCars_)
        if (car->myData == kind && !car->gameObject().activeSelf()) return car;
    return nullptr;
}

void ProductArea::MachineProcess()
{
    for (engine::Animator* arm : machineAnimator)
        if (arm) arm->SetTrigger(kProcess);
    for (engine::ParticleSystem* muzzle : muzzles)
        if (muzzle) muzzle->Play();
}

engine::Task ProductArea::MachineProgressing()
{
    // A box arriving during a period does not extend it: one at 1.5 s still lets the arms stop at
    // 2 s. LateUpdate reads the flag each frame to keep them working.
    if (canMachineArmsProcess) co_return;
    canMachineArmsProcess = true;
    co_await engine::Delay(2.0);
    canMachineArmsProcess = false;
}

void ProductArea::BoxJumping(int areaId, BoxController* boxController)
{
    if (areaId != areaID || !boxController) return;
    JumpIntoCar(boxController);
}

engine::Task ProductArea::JumpIntoCar(BoxController* box)
{
    // Started without being awaited, so the two-second arm period runs beside the half-second jump
    // instead of delaying it.
    MachineProgressing();
    // Listed for the length of the flight, so BoxesJumpingIn can report a box that is already on
    // its way to the car.
    jumpingIn_.push_back(box);
    engine::Transform& t = box->transform();
    box->gameObject().SetParent(nullptr);
    if (carPos) engine::Tweens::Jump(t, carPos->position(), 2.0f, 1, 0.5f);
    co_await engine::Delay(0.5);
    jumpingIn_.erase(std::find(jumpingIn_.begin(), jumpingIn_.end(), box));
    // The car is looked up after the wait, so the delivery goes to whichever car is current when
    // the box lands.
    if (carController) carController->Delivered();
    // The jump ends this same frame; it must not move the box once it is back in its pool.
    engine::Tweens::Kill(t);
    // The pool follows the machine's kind: a paint area returns its boxes to the barrel pool,
    // another area to the box pool.
    PellanUtils::Pooling::MonoPools* pool =
        dataContainer ? (isPaintArea ? dataContainer->paintBarrelPool : dataContainer->boxPool) : nullptr;
    if (pool) {
        PellanUtils::Pooling::BriskPoolManager::PoolInit().ReturnObjectToPool(*pool, &box->gameObject(), 0.0f);
    } else {
        engine::Log::Error("The car machine of area " + std::to_string(areaID) + " has no pool to return its box to");
        // With no pool to take it, the box is switched off so that it does not stay visible at the
        // build spot.
        box->gameObject().SetActive(false);
    }
}

void ProductArea::CarCompleted(int areaId, CarController* car)
{
    if (areaId != areaID) return;
    // The completed car named by the event: at a sale on the spot the next car may
    // already stand on the build spot.
    if (car) car->gameObject().SetParent(nullptr);
    SetHatch(kHatchComplete);
}

void ProductArea::CarSold(int areaId, CarController* /*car*/)
{
    if (areaId != areaID) return;
    // The lift sends again from this moment, so the next car must stand here first.
    GiveCar();
    CloseHatchAfterSale();
}

engine::Task ProductArea::CloseHatchAfterSale()
{
    // The next car already stands on the build spot during this second; only the hatch waits.
    co_await engine::Delay(1.0);
    SetHatch(kHatchBuilding);
}

void ProductArea::SetHatch(int state)
{
    if (hatchAnimator) hatchAnimator->SetInteger(kState, state);
}

}  // namespace Area
