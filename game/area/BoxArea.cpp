/*
 * Queues boxes and passes the front one to a carrier. The trigger handlers only record who is
 * there; Update does the handing over, once the claim, the cooldown and the flags of carrier and
 * box allow it. Slots follow list order, so adding or removing a box places the rest again.
 */
#include "game/area/BoxArea.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/area/BoxController.h"
#include "game/core/GameEvents.h"
#include "game/player/BoxCarryController.h"

namespace Area {

void BoxArea::AddBox(BoxController* b)
{
    myBoxes.push_back(b);
    SetPositions();
}

void BoxArea::RemoveBox(BoxController* b)
{
    auto it = std::find(myBoxes.begin(), myBoxes.end(), b);
    if (it != myBoxes.end()) myBoxes.erase(it);
    SetPositions();
}

// Boxes beyond the last slot are not moved: with 4 slots and 6 boxes, the last two get a slot only
// as earlier ones leave.
void BoxArea::SetPositions()
{
    for (size_t i = 0; i < myBoxes.size() && i < positions.size(); ++i) myBoxes[i]->transform().SetPosition(positions[i]->position());
}

engine::Task BoxArea::GetCoolDown()
{
    isInCooldown = true;
    co_await engine::Delay(0.25);
    isInCooldown = false;
}

void BoxArea::SeeCarrier(engine::Collider& other)
{
    if (!other.CompareTag("CarryController")) return;
    auto* carrier = other.GetComponent<Player::BoxCarryController>();
    if (!carrier || carrier->pieceType != pieceType) return;
    isClaiming = true;
    boxCarrier = carrier;
}

void BoxArea::OnTriggerEnter(engine::Collider& other) { SeeCarrier(other); }
void BoxArea::OnTriggerStay(engine::Collider& other) { SeeCarrier(other); }

void BoxArea::OnTriggerExit(engine::Collider& other)
{
    // Any carrier leaving stops the hand-out until a matching one is seen again.
    if (other.CompareTag("CarryController")) isClaiming = false;
}

void BoxArea::Update()
{
    if (!isClaiming || isInCooldown) return;
    if (myBoxes.empty() || !boxCarrier || !boxCarrier->canClaim) return;
    // Only the front box is looked at, so one that is not ready holds back those behind it.
    BoxController* first = myBoxes.front();
    if (!first->canBeObtained || !first->isDone) return;
    General::GameEvents::BoxClaimed(boxCarrier, first);
    first->canBeObtained = false;
    RemoveBox(first);
    GetCoolDown();
}

}  // namespace Area
