#include "game/area/PieceBehaviours.h"

#include "engine/math/Random.h"
#include "engine/path/PathCart.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/area/PileArea.h"
#include "game/core/GameEvents.h"
#include "game/player/MagnetController.h"
#include "game/utils/GetRandom.h"

namespace EnvironmentObjects {

void PieceBehaviours::OnEnable()
{
    // A tween of the piece's last life (the grinder's shrink) must not reach into this one.
    engine::Tweens::Kill(transform());
    if (myDolly) myDolly->SetEnabled(true);
    transform().SetLocalScale(1.5f);
    // Every ride starts as the first one did: a kinematic body carried by the path.
    SetMyKinematic(true);
    if (myBody) {
        myBody->useGravity = false;
        myBody->detectCollisions = true;
    }
    isDone = false;
    isReady = false;
    for (engine::GameObject* m : metals) m->SetActive(false);
    currentMetal = metals.empty() ? nullptr : PellanUtils::GetRandom::FromArray(metals);
    if (currentMetal) currentMetal->SetActive(true);
}

void PieceBehaviours::SetMyDolly(engine::SmoothPath* path)
{
    SetMyParent(path ? &path->transform() : nullptr);
    if (myDolly) {
        myDolly->path = path;
        myDolly->speed = 2;
        myDolly->SetPosition(0);
    }
    isReady = false;
    isHoppedOnConveyor = true;
}

void PieceBehaviours::SetMyKinematic(bool state)
{
    if (myBody) myBody->isKinematic = state;
    isReady = !state;
}

void PieceBehaviours::SetLayer(int index)
{
    gameObject().layer = index;
    for (engine::GameObject* m : metals) m->layer = index;
}

void PieceBehaviours::Update()
{
    if (isDone || !isHoppedOnConveyor || !myDolly) return;
    if (myDolly->position < 1.0f) return;
    LeavePath();
    SetMyKinematic(false);
    if (myBody) myBody->useGravity = true;
    SetLayer(kPileLayer);
    isReady = true;
}

void PieceBehaviours::LeavePath()
{
    if (myDolly) myDolly->SetEnabled(false);
    SetMyParent(nullptr);
    isHoppedOnConveyor = false;
}

void PieceBehaviours::OnTriggerEnter(engine::Collider& other)
{
    // A claimed piece belongs to its magnet for good: touching it again, or touching
    // another magnet, must not hand it out (and count it off its pile) a second time.
    if (isDone) return;
    if (!other.CompareTag("Magnet")) return;
    auto* magnet = other.GetComponent<Player::MagnetController>();
    if (!magnet || !magnet->CanObtainPiece()) return;
    // From here only its magnet's pull moves it, through whatever lies between: it is no
    // longer simulated, so it neither pushes the figure it flies to nor costs a step.
    if (myBody) {
        myBody->useGravity = false;
        myBody->isKinematic = true;
        myBody->detectCollisions = false;
    }
    myMagnet = magnet;
    // Taken off the path mid-ride, or the path would hold it against the magnet's pull.
    if (isHoppedOnConveyor) LeavePath();
    General::GameEvents::PieceObtained(this, magnet, myPileArea);
    SetLayer(kClaimedLayer);
    isDone = true;
}

void PieceBehaviours::Attract()
{
    if (!myMagnet) return;
    float dt = engine::Time::deltaTime();
    speed += (attractSpeed - speed) * engine::Math::Clamp01(3.0f * dt);
    float u = engine::Math::Clamp01(dt * speed);
    engine::Vec3 target = myMagnet->attractPoint ? myMagnet->attractPoint->position() : myMagnet->transform().position();
    engine::Vec3 here = transform().position();
    transform().SetPosition(here + (target - here) * u);
}

void PieceBehaviours::CheckMyPosition()
{
    if (!myPileArea) return;
    engine::Vec3 pile = myPileArea->transform().position();
    if (engine::Math::Distance(transform().position(), pile) <= 8.0f) return;
    transform().SetPosition(pile + engine::Vec3(engine::Random::Range(-2, 2), engine::Random::Range(3, 5), engine::Random::Range(-2, 2)));
}

void PieceBehaviours::SetMyParent(engine::Transform* tr) { gameObject().SetParent(tr ? &tr->gameObject() : nullptr); }

}  // namespace EnvironmentObjects
