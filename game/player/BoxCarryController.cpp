/*
 * Carries a stack of boxes shown by switching fixed slot objects on and off. A claimed box jumps
 * to a free slot, goes back to the pool on landing, and the slot object is shown in its place; a
 * delivery hides slots and sends pooled boxes flying to the drop area. Claims and deliveries
 * arrive as events shared by all carriers, so each handler first checks that it is the one meant.
 * The box count, the list of boxes in flight and the delivering flag keep the two timed sequences
 * from overlapping.
 */
#include "game/player/BoxCarryController.h"

#include <algorithm>

#include "engine/physics/FixedJoint.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/area/BoxController.h"
#include "game/area/ProductBoxArea.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"

namespace Player {

void BoxCarryController::Start()
{
    canClaim = true;
    dataContainer = General::DataContainer::dataContainer;
    // The rest positions are stored in the order of the joints, which StraightenStack relies on to
    // pair them.
    for (engine::FixedJoint* joint : joints) {
        joint->autoConfigureConnectedAnchor = false;
        firstJointPositions.push_back(joint->transform().localPosition());
    }
}

void BoxCarryController::OnEnable()
{
    General::GameEvents::onBoxClaimed.Subscribe(this, &BoxCarryController::GetBox);
    General::GameEvents::onBoxDelivering.Subscribe(this, &BoxCarryController::Delivering);
}

void BoxCarryController::OnDisable()
{
    General::GameEvents::onBoxClaimed.Unsubscribe(this, &BoxCarryController::GetBox);
    General::GameEvents::onBoxDelivering.Unsubscribe(this, &BoxCarryController::Delivering);
}

// Bounded by the slots as well, so a maxBoxCount above their number cannot lead past the end of
// the list.
int BoxCarryController::Capacity() const { return std::min(maxBoxCount, int(boxes.size())); }

int BoxCarryController::GiveBoxIndex() const
{
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!boxes[i]->activeInHierarchy()) return int(i);
    // Also 0 when every slot is shown, so the caller has to rule out a full stack first, as GetBox
    // does.
    return 0;
}

// Counts the slots already shown. A box in flight is missing here though currentBoxCount includes
// it, so the two differ until it lands.
int BoxCarryController::StackedBoxCount() const
{
    return int(std::count_if(boxes.begin(), boxes.end(), [](const engine::GameObject* slot) { return slot->activeSelf(); }));
}

void BoxCarryController::GetBox(BoxCarryController* bcc, Area::BoxController* bc)
{
    if (bcc != this || !bc) return;
    if (currentBoxCount >= Capacity()) {
        // The output has already let go of it: back to the pool rather than left lying about.
        GiveBack(bc->gameObject());
        return;
    }
    if (isPlayer) {
        General::GameSettings::Vibrate(engine::HapticPattern::MediumImpact);
        General::SoundManager::SoundPlay(General::SoundType::HoldingSound);
    }
    StraightenStack();
    // Closed while the box flies: its slot stays hidden until landing, and a second claim would be
    // given the same index.
    canClaim = false;
    int index = GiveBoxIndex();
    // Higher slots are reached with a higher arc.
    engine::Tweens::Jump(bc->transform(), boxes[size_t(index)]->transform().position(), float(index) * 1.5f + 1.0f, 1, 0.15f);
    bc->gameObject().SetParent(nullptr);
    // Counted at take-off, so the capacity check includes the box still in the air.
    ++currentBoxCount;
    LandBox(index, bc);
}

engine::Task BoxCarryController::LandBox(int index, Area::BoxController* bc)
{
    landing_.push_back(bc);
    // Matches the 0.15 of the jump in GetBox; change both together, or the slot appears before or
    // after the box arrives.
    co_await engine::Delay(0.15);
    landing_.erase(std::find(landing_.begin(), landing_.end(), bc));
    OnJumpComplete(index, bc);
}

void BoxCarryController::OnJumpComplete(int index, Area::BoxController* bc)
{
    boxes[size_t(index)]->SetActive(true);
    // Landing reopens claims only if there is room and no delivery is waiting for this box; a
    // delivery reopens them itself when it ends.
    canClaim = !isDelivering && currentBoxCount < Capacity();
    GiveBack(bc->gameObject());
}

void BoxCarryController::Delivering(BoxCarryController* bcc, Area::ProductBoxArea* pba)
{
    if (!bcc || bcc != this || !pba) return;
    if (indicatorCompleter && isPlayer && !indicatorCompleter->isDone) indicatorCompleter->CompleteThisStep();
    StartDelivering(bcc, pba);
}

engine::Task BoxCarryController::StartDelivering(BoxCarryController* bcc, Area::ProductBoxArea* pba)
{
    // A second request during a delivery is ignored, since two loops would empty the same slots.
    if (isDelivering) co_return;
    if (bcc != this) co_return;
    isDelivering = true;
    if (currentBoxCount <= 0) {
        isDelivering = false;
        co_return;
    }
    canClaim = false;
    // A box still flying onto the stack lands first, so its slot is shown before the
    // stack empties from the top.
    co_await engine::WaitUntil([this] { return landing_.empty(); });
    // Taken after the wait, so it uses the room left at that moment. Carrying 5 with room for 3
    // gives 3: slots 4, 3 and 2 are hidden while boxes take off from slots 0, 1 and 2, leaving 0
    // and 1 shown.
    const int n = std::min(pba->GiveRemainingCount(), currentBoxCount);
    PellanUtils::Pooling::MonoPools* pool = nullptr;
    if (dataContainer) pool = isBarrelCarrier ? dataContainer->paintBarrelPool : dataContainer->boxPool;
    for (int i = 0; i < n; ++i) {
        if (isPlayer) {
            General::GameSettings::Vibrate(engine::HapticPattern::MediumImpact);
            General::SoundManager::SoundPlay(General::SoundType::ReleaseSound);
        }
        boxes[size_t(currentBoxCount - 1 - i)]->SetActive(false);
        engine::GameObject* box = pool ? PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(*pool) : nullptr;
        if (box) {
            engine::Transform& t = box->transform();
            // A tween left from the box's earlier use would fight the position set next.
            engine::Tweens::Kill(t);
            // From the bottom slot up, while the slots disappear from the top.
            t.SetPosition(boxes[size_t(i)]->transform().position());
            t.SetRotation(boxes[size_t(i)]->transform().rotation());
            engine::Tweens::Jump(t, pba->GivePosition().position(), 2.0f, 1, 0.25f);
            // Raised as the jump starts, not when the box arrives.
            if (auto* bc = box->GetComponent<Area::BoxController>()) General::GameEvents::BoxDelivered(pba, bc);
        }
        co_await engine::Delay(0.2);
    }
    // Lowered only after the loop, because the slot to hide is worked out from the full count on
    // each pass.
    currentBoxCount -= n;
    // A carrier still full (the lift had no room) must not be handed a box it cannot take.
    canClaim = currentBoxCount < Capacity();
    isDelivering = false;
}

// Undoes any drift of the jointed slots before a new box aims at one. Until Start has stored the
// rest positions, the loop does nothing.
void BoxCarryController::StraightenStack()
{
    for (size_t i = 0; i < joints.size() && i < firstJointPositions.size(); ++i) {
        joints[i]->anchor = engine::Vec3(0);
        joints[i]->transform().SetLocalPosition(firstJointPositions[i]);
    }
}

void BoxCarryController::GiveBack(engine::GameObject& box) const
{
    // The box may be given back in mid-jump, and a running tween would go on moving it in the
    // pool.
    engine::Tweens::Kill(box.transform());
    PellanUtils::Pooling::MonoPools* pool = nullptr;
    if (dataContainer) pool = isBarrelCarrier ? dataContainer->paintBarrelPool : dataContainer->boxPool;
    if (pool)
        PellanUtils::Pooling::BriskPoolManager::PoolInit().ReturnObjectToPool(*pool, &box, 0.0f);
    else
        box.SetActive(false);
}

}  // namespace Player
