#include "game/ai/StaffController.h"

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/area/BoxArea.h"
#include "game/area/GrinderManager.h"
#include "game/area/PileArea.h"
#include "game/area/ProductBoxArea.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/StaffData.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/utils/GetRandom.h"

namespace Ai {

namespace {
constexpr int State = engine::Animator::StringToHash("State");
constexpr int Blend = engine::Animator::StringToHash("Blend");

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return engine::Math::Magnitude(engine::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void StaffController::OnEnable()
{
    General::GameEvents::onStaffUpgraded.Subscribe(this, &StaffController::CheckMyCapacity);
    DelayedPileAreaFind();
}

void StaffController::OnDisable() { General::GameEvents::onStaffUpgraded.Unsubscribe(this, &StaffController::CheckMyCapacity); }

engine::Task StaffController::DelayedPileAreaFind()
{
    co_await engine::Delay(kSetUpSeconds);
    const bool junk = staffType == Data::StaffType::JunkCarrier;
    if (myAnimator) myAnimator->SetInteger(State, junk ? 1 : 0);
    // A box carrier's magnet is shrunk below what a magnet needs to claim anything.
    if (myMagnet) myMagnet->transform().SetLocalScale(junk ? kJunkMagnetScale : 0.0f);
    isReady = true;
    dataContainer = General::DataContainer::dataContainer;
    CheckMyCapacity();
}

void StaffController::CheckMyCapacity()
{
    if (!myData) return;
    const int capacity = myData->GiveCurrentCapacityInfo().capacity;
    if (myMagnet) myMagnet->maxCapacity = capacity;
    if (myBoxCarrier) myBoxCarrier->maxBoxCount = capacity;
    if (myAgent) {
        myAgent->speed = myData->GiveCurrentSpeedInfo().speed;
        myAgent->acceleration = kAcceleration;
    }
}

void StaffController::Update()
{
    if (!isReady || !myAgent) return;
    if (staffType == Data::StaffType::JunkCarrier)
        WorkJunk();
    else
        WorkBoxes();
    if (myAnimator) myAnimator->SetFloat(Blend, engine::Math::Magnitude(myAgent->velocity()));
}

void StaffController::WorkJunk()
{
    if (!myMagnet || !myPileArea || !myGrinder) return;
    if (myMagnet->IsMax() || !myPileArea->HasPiece()) {
        // Asked again every frame: the agent keeps its plan for the same point.
        if (myGrinder->CanGrind() && myGrinder->fillingPos) {
            myAgent->SetDestination(myGrinder->fillingPos->position());
            // Stopped at the filling point facing away, its magnet would hang outside the
            // grinder and the load never go in: it turns to the grinder.
            if (!myAgent->pathPending() && myAgent->remainingDistance() < kAtGrinderDistance)
                myAgent->TurnToward(myGrinder->transform().position(), engine::Time::deltaTime());
        } else
            myAgent->SetDestination(myPileArea->transform().position());
    } else if (!isPatrolling) {
        Patrolling(&myPileArea->transform());
    }
}

engine::Task StaffController::Patrolling(engine::Transform* area)
{
    isPatrolling = true;
    engine::Vec3 offset = PellanUtils::GetRandom::NewRotation(kWanderRadius, 0, kWanderRadius);
    if (myAgent && area) myAgent->SetDestination(area->position() + offset);
    co_await engine::Delay(kWanderSeconds);
    isPatrolling = false;
}

engine::Transform* StaffController::ChooseBoxDestination() const
{
    if (!myBoxCarrier || !myGrinder || !myGrinder->boxArea || !productBoxArea) return waitingPosition;
    engine::Transform* output = &myGrinder->boxArea->transform();
    engine::Transform* lift = productBoxArea->GiveMaxInfo() ? waitingPosition : productBoxArea->boxArea;
    const bool grinderHasBoxes = myGrinder->HasBox();
    if (myBoxCarrier->currentBoxCount <= 0) return grinderHasBoxes ? output : waitingPosition;
    if (myBoxCarrier->IsMax() || !grinderHasBoxes || isGoingBoxArea) return lift;
    if (FlatDistance(transform().position(), output->position()) > kTurnBackDistance) return output;
    return lift;
}

void StaffController::WorkBoxes()
{
    myDestination = ChooseBoxDestination();
    // The rest of the way of the last request. A path still being planned counts as far:
    // read as no way left, a carrier that has just turned to the lift would turn back.
    isGoingBoxArea = myDestination && productBoxArea && myDestination == productBoxArea->boxArea &&
                     (myAgent->pathPending() || myAgent->remainingDistance() > kAtLiftDistance);
    if (myDestination) myAgent->SetDestination(myDestination->position());
    if (myAnimator && myBoxCarrier) myAnimator->SetInteger(State, myBoxCarrier->currentBoxCount > 0 ? 1 : 0);
}

}  // namespace Ai
