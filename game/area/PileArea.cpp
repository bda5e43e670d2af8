/*
 * Keeps a pile stocked by comparing a piece counter with a limit late in each frame. A refill
 * raises the counter, takes an object from a pool and sets it riding the path, while a claim event
 * naming this pile lowers the counter. The isFilling flag, held through the delay, spaces the
 * refills.
 */
#include "game/area/PileArea.h"

#include "engine/path/SmoothPath.h"
#include "engine/scene/GameObject.h"
#include "game/area/PieceBehaviours.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/MonoPools.h"

namespace Area {

using General::GameEvents;

void PileArea::OnEnable() { GameEvents::onPieceObtained.Subscribe(this, &PileArea::ReducePiece); }
void PileArea::OnDisable() { GameEvents::onPieceObtained.Unsubscribe(this, &PileArea::ReducePiece); }

void PileArea::Start() { dataContainer = General::DataContainer::dataContainer; }

void PileArea::ReducePiece(EnvironmentObjects::PieceBehaviours*, Player::MagnetController*, PileArea* pa)
{
    // The event is shared by the subscribed piles, so one pile's claim must leave the others'
    // counters alone.
    if (pa == this) --currentPieceCount;
}

// Late in the frame, so the count already reflects this frame's claims.
void PileArea::LateUpdate()
{
    if (!isFilling && currentPieceCount < maxPileCount) FillingProcess();
}

engine::Task PileArea::FillingProcess()
{
    isFilling = true;
    // Counted before the ride, so with 11 of 12 held, LateUpdate sees 12 and starts no second
    // refill.
    ++currentPieceCount;
    const PellanUtils::Pooling::MonoPools* pool = nullptr;
    if (dataContainer) pool = isPaintArea ? dataContainer->paintPiecesPool : dataContainer->metalPiecesPool;
    engine::GameObject* spawned = pool ? PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(*pool) : nullptr;
    if (spawned && myPath) {
        spawned->SetParent(&myPath->gameObject());
        spawned->transform().SetLocalPosition({0, 0, 0});
        if (auto* piece = spawned->GetComponent<EnvironmentObjects::PieceBehaviours>()) {
            piece->SetMyDolly(myPath);
            piece->myPileArea = this;
        }
    }
    co_await engine::Delay(0.15);
    isFilling = false;
}

}  // namespace Area
