/*
 * Turns zone contacts and the joystick into what the player's figure does each frame. The trigger
 * callbacks only count contacts and set the zone flags; Update reads those flags to bring tools
 * out or put them away, then refreshes labels and tutorial steps, the animator and the movement.
 * The tools exclude one another by their loads, which they keep themselves, so this class reads
 * piece and box counts and never changes them. Capacities and speed flow the other way:
 * CheckDataLevels writes them into the tools at start and after each upgrade event.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/tutorial/IndicatorCompleter.h"

namespace Player {

namespace {
constexpr int Blend = engine::Animator::StringToHash("Blend");
constexpr int State = engine::Animator::StringToHash("State");

// Covers a share of the remaining distance, so the scale nears its target without a fixed end
// time. Shrinking from 0.6 with a share of 0.2 gives 0.48, 0.384 and so on; after 22 calls x is
// about 0.0044, below the 0.005 at which MagnetController::CanObtainPiece stops taking pieces.
void EaseScale(engine::Transform& t, const engine::Vec3& target, float share)
{
    t.SetLocalScale(t.localScale() + (target - t.localScale()) * share);
}

// The condition may hold for many frames; isDone keeps a finished step from being completed again.
// A null completer means the figure has no such step.
void CompleteWhile(bool condition, Tutorial::IndicatorCompleter* completer)
{
    if (condition && completer && !completer->isDone) completer->CompleteThisStep();
}

void Show(engine::GameObject* label, bool on)
{
    if (label) label->SetActive(on);
}

// A missing carrier counts as empty, so it does not keep the other tools from coming out.
int Boxes(const BoxCarryController* carrier) { return carrier ? carrier->currentBoxCount : 0; }
bool Full(const BoxCarryController* carrier) { return carrier && carrier->currentBoxCount >= carrier->maxBoxCount; }
}  // namespace

void PlayerController::OnEnable() { General::GameEvents::onPlayerUpgraded.Subscribe(this, &PlayerController::CheckDataLevels); }

void PlayerController::OnDisable()
{
    // The event is static and not tied to this figure, so a subscription left behind would still
    // call into it after it was disabled.
    General::GameEvents::onPlayerUpgraded.Unsubscribe(this, &PlayerController::CheckDataLevels);
}

void PlayerController::Start() { Initialize(); }

void PlayerController::Initialize()
{
    rigidBody = GetComponent<engine::Rigidbody>();
    joystick = gameObject().scene().FindObjectOfType<engine::FloatingJoystick>(true);
    dataContainer = General::DataContainer::dataContainer;
    // Needs dataContainer from the line above. An upgrade event that arrives before Start finds it
    // null and changes nothing, so this call fetches the levels in any case.
    CheckDataLevels();
    // Asked every frame while the magnet is full or the stack holds two: nothing to remember.
    for (Tutorial::IndicatorCompleter* c : {indicatorCompleter, boxIndicatorCompleter, paintPileIndicatorCompleter, barrelIndicatorCompleter})
        if (c) c->pollsGoal = true;
}

void PlayerController::CheckDataLevels()
{
    // Without player data the earlier capacities and speed stay in force; before the first
    // successful call the speed is 0 and the figure cannot walk.
    if (!dataContainer || !dataContainer->playerData) return;
    const Data::PlayerData& data = *dataContainer->playerData;
    if (myMagnet) myMagnet->maxCapacity = data.GiveMagnetCapacityInfo().magnetCapacity;
    const int boxCapacity = data.GiveBoxCapacityInfo().boxCapacity;
    if (myCarrier) myCarrier->maxBoxCount = boxCapacity;
    if (myBarrelCarrier) myBarrelCarrier->maxBoxCount = boxCapacity;
    movementSpeed = data.GiveMovementSpeedInfo().movementSpeed;
}

// `change` is +1 on entering and -1 on leaving. With the figure and its magnet both at a pile the
// count is 2; when one leaves it is 1 and the flag holds, and only the second exit clears it.
void PlayerController::CountZone(const engine::Collider& zone, int change)
{
    auto count = [&](int& contacts, bool& flag) {
        // An exit without a counted entry must not go below zero: from -1 the next entry would
        // only reach 0, and the flag would stay false with the figure inside.
        contacts = std::max(contacts + change, 0);
        flag = contacts > 0;
    };
    if (zone.CompareTag("PileArea")) count(pileContacts_, isInPileArea);
    if (zone.CompareTag("BoxArea")) count(boxContacts_, isInBoxArea);
    if (zone.CompareTag("BarrelArea")) count(barrelContacts_, isInBarrelArea);
}

void PlayerController::OnTriggerEnter(engine::Collider& other) { CountZone(other, +1); }
void PlayerController::OnTriggerExit(engine::Collider& other) { CountZone(other, -1); }

void PlayerController::Update()
{
    UpdateMagnet();
    UpdateCarrier(myCarrier, myBarrelCarrier, isInBoxArea, isHoldingBox);
    UpdateCarrier(myBarrelCarrier, myCarrier, isInBarrelArea, isHoldingBarrel);
    UpdateLabelsAndSteps();
    // Comes after the three tool updates so that it sees this frame's holding flags. State 1
    // selects the leaning pose that BuildPlayer adds to the body.
    if (characterAnimator) characterAnimator->SetInteger(State, isHoldingBox || isHoldingMagnet || isHoldingBarrel ? 1 : 0);
    Move();
}

void PlayerController::UpdateMagnet()
{
    if (!myMagnet) return;
    auto ease = [&](const engine::Vec3& magnetScale, const engine::Vec3& effectScale) {
        EaseScale(myMagnet->transform(), magnetScale, kToolEase);
        if (myMagnetEffect) EaseScale(myMagnetEffect->transform(), effectScale, kToolEase);
    };
    // At a pile with boxes or barrels in hand neither branch acts, so the magnet keeps whatever
    // scale it has.
    if (isInPileArea) {
        if (Boxes(myCarrier) <= 0 && Boxes(myBarrelCarrier) <= 0) {
            ease(kMagnetOutScale, kMagnetEffectOutScale);
            isHoldingMagnet = true;
        }
    } else if (myMagnet->CurrentPieceCount() == 0) {
        // Put away only when off the pile and empty. A pour clears the pieces at its end, so the
        // magnet stays out until the last one has been handed over.
        ease(engine::Vec3(0), engine::Vec3(0));
        isHoldingMagnet = false;
    }
}

// Called once per carrier with the roles swapped; `holding` is the flag that belongs to `carrier`.
// In the zone while another tool is loaded, nothing changes, so a carrier already out stays out.
void PlayerController::UpdateCarrier(BoxCarryController* carrier, BoxCarryController* other, bool inZone, bool& holding)
{
    if (!carrier) return;
    if (!inZone) {
        if (carrier->currentBoxCount <= 0) {
            carrier->gameObject().SetActive(false);
            holding = false;
        }
    } else if ((!myMagnet || myMagnet->CurrentPieceCount() == 0) && Boxes(other) <= 0) {
        carrier->gameObject().SetActive(true);
        holding = true;
    }
}

void PlayerController::UpdateLabelsAndSteps()
{
    const bool magnetFull = myMagnet && myMagnet->IsMax();
    Show(maxText, magnetFull);
    // An empty magnet that is out already counts, as "0/6"; once it is full this label gives way
    // to maxText.
    if (magnetLoadText) {
        // The load as it comes in, so a player at a pile sees the magnet working.
        const bool counting = myMagnet && !magnetFull && (isHoldingMagnet || myMagnet->CurrentPieceCount() > 0);
        Show(&magnetLoadText->gameObject(), counting);
        if (counting) {
            const std::string load = std::to_string(myMagnet->CurrentPieceCount()) + "/" + std::to_string(myMagnet->maxCapacity);
            if (magnetLoadText->text != load) magnetLoadText->text = load;
        }
    }
    CompleteWhile(magnetFull, indicatorCompleter);
    CompleteWhile(Boxes(myCarrier) > 1, boxIndicatorCompleter);
    CompleteWhile(magnetFull, paintPileIndicatorCompleter);
    CompleteWhile(Boxes(myBarrelCarrier) > 1, barrelIndicatorCompleter);
    Show(boxMaxText, Full(myCarrier) || Full(myBarrelCarrier));
}

void PlayerController::Move()
{
    const engine::Vec2 d = joystick ? joystick->Direction() : engine::Vec2(0);
    const float deflection = engine::Math::Magnitude(d);
    const bool moved = deflection > kStickDeadZone;
    // Deflection only decides whether to walk, not how fast: at deflection 0.5 and speed 4 this
    // vector has length 2, which passes the test below, and the figure walks at the full 4.
    const engine::Vec3 scaled = moved ? engine::Vec3(d.x * movementSpeed, 0, d.y * movementSpeed) : engine::Vec3(0);

    // Along the way the figure faces, not the stick's: the stick only turns it.
    if (rigidBody)
        rigidBody->SetVelocity(engine::Math::Magnitude(scaled) > kStickDeadZone ? transform().forward() * movementSpeed
                                                                                 : engine::Vec3(0));
    // currentRot is left alone when the stick is released, so the figure finishes its turn toward
    // the last direction instead of swinging back.
    if (moved) {
        const engine::Camera* camera = engine::Camera::main();
        currentRot = camera ? camera->GroundDirection(d) : engine::Vec3(d.x, 0, d.y);
    }

    // Until the stick is first pushed currentRot is zero and has no direction to normalise, so a
    // fixed rotation serves as the target.
    const engine::Quat target = engine::Math::Magnitude(currentRot) > 1e-5f
                                    ? engine::Math::LookRotation(engine::Math::Normalized(currentRot))
                                    : engine::Quat(1, 0, 0, 0);
    // Closes 35% of the remaining angle per frame: 90 degrees off becomes 58.5, then about 38. The
    // velocity above used the heading from before this step.
    transform().SetLocalRotation(engine::Math::Slerp(transform().localRotation(), target, kTurnEase));

    if (characterAnimator) {
        // Blend scales the walking bob set up in Figures::Body, so easing it lets the bob fade in
        // and out with the stick.
        const float blend = characterAnimator->GetFloat(Blend);
        characterAnimator->SetFloat(Blend, blend + (deflection - blend) * kTurnEase);
    }
}

}  // namespace Player
