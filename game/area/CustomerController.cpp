/*
 * Runs one pooled buyer from hand-out to return. OnEnable picks the figure and caches its agent
 * and animator, which the movement calls then drive. GonnaBuyMyCar takes the buyer out of its
 * manager's line and sets isBuying and buyPos, and Update watches those two until the figure is
 * close enough for Vanish. The figure walks while the anchor this component sits on is not moved
 * here, so distances measured from the two differ.
 */
#include "game/area/CustomerController.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/area/CustomerManager.h"
#include "game/core/DataContainer.h"
#include "game/core/ParticleContainer.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/GetRandom.h"

namespace Area {

namespace {
constexpr int State = engine::Animator::StringToHash("State");
constexpr int Blend = engine::Animator::StringToHash("Blend");
constexpr const char* kFirstCustomer = "FirstCustomer";
}  // namespace

// Far buyers get 15 whatever the flag says: a distance of 8 gives 15, while 7.9 gives 10 for the
// first customer and 5 for later ones.
float CustomerController::BuyingSpeed(float distance, bool firstCustomerDone)
{
    if (distance >= 8) return 15;
    return firstCustomerDone ? 5 : 10;
}

void CustomerController::OnEnable()
{
    if (!customers.empty()) {
        // The pick comes before the loop, which hides the whole set, so the chosen figure has to
        // be switched on again after it. Its local pose is zeroed because the last walk left it
        // away from the anchor.
        currentCustomer = PellanUtils::GetRandom::FromList(customers);
        for (engine::GameObject* figure : customers) figure->SetActive(false);
        currentCustomer->SetActive(true);
        currentCustomer->transform().SetLocalPosition(engine::Vec3(0));
        currentCustomer->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        myAgent = currentCustomer->GetComponent<engine::NavMeshAgent>();
        if (myAgent) myAgent->SetEnabled(true);
        myAnimator = currentCustomer->GetComponent<engine::Animator>();
    }
    dataContainer = General::DataContainer::dataContainer;
    if (myAgent) {
        // Undoes the buying speed that GonnaBuyMyCar left on the agent in an earlier use.
        myAgent->speed = 12;
        myAgent->acceleration = 80;
    }
    isBuying = false;
}

void CustomerController::GoSomewhere()
{
    if (myAgent && myChair) myAgent->SetDestination(myChair->position());
    if (myAnimator) myAnimator->SetInteger(State, 0);
}

void CustomerController::GoSpesificPosition(engine::Transform* t)
{
    if (myAgent && t) myAgent->SetDestination(t->position());
}

void CustomerController::GonnaBuyMyCar(engine::Transform* buyPosition, CarController* car)
{
    if (!buyPosition) return;
    // Read before the flag is stored at the end of this method; otherwise the first customer would
    // already get the later speed.
    const bool firstDone = engine::Prefs::GetInt(kFirstCustomer) == 1;
    if (myAgent) myAgent->speed = BuyingSpeed(engine::Math::Distance(transform().position(), buyPosition->position()), firstDone);
    myCar = car;
    isBuying = true;
    if (myAgent) myAgent->SetEnabled(true);
    if (customerManager) {
        // Leaving comes before lining up, so the places are counted without this buyer and LineUp
        // does not send it back to a slot.
        customerManager->Leave(this);
        customerManager->LineUp();
    }
    buyPos = buyPosition;
    if (myAgent) myAgent->SetDestination(buyPos->position());
    if (myAnimator) myAnimator->SetInteger(State, 0);
    engine::Prefs::SetInt(kFirstCustomer, 1);
}

void CustomerController::LetsSit()
{
    if (!currentCustomer || !myChair) return;
    // The agent is off while the tweens place the figure on the chair; GonnaBuyMyCar switches it
    // on again.
    if (myAgent) myAgent->SetEnabled(false);
    currentCustomer->SetParent(&myChair->gameObject());
    engine::Tweens::LocalRotate(currentCustomer->transform(), engine::Vec3(0), 0.2f);
    engine::Tweens::LocalMove(currentCustomer->transform(), engine::Vec3(0), 0.2f);
    if (myAnimator) myAnimator->SetInteger(State, 4);
}

void CustomerController::Update()
{
    if (isBuying && currentCustomer && buyPos &&
        engine::Math::Distance(currentCustomer->transform().position(), buyPos->position()) < kVanishDistance)
        Vanish();
    if (myAnimator) myAnimator->SetFloat(Blend, myAgent && engine::Math::Magnitude(myAgent->velocity()) > 0.1f ? 1.0f : 0.0f);
}

void CustomerController::Vanish()
{
    // Cleared at once: the pool takes it back only in the next routine step.
    isBuying = false;
    if (dataContainer && dataContainer->particleContainer)
        dataContainer->particleContainer->PlayPuffEffect(currentCustomer->transform());
    // LetsSit may have hung the figure under a chair. It has to be back under the anchor, since
    // OnEnable places it in local coordinates.
    currentCustomer->SetParent(&gameObject());
    if (myPool)
        PellanUtils::Pooling::BriskPoolManager::PoolInit().ReturnObjectToPool(*myPool, &gameObject(), 0);
    else
        gameObject().SetActive(false);
}

}  // namespace Area
