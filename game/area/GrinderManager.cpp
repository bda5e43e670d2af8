/*
 * Turns poured pieces into boxes and tracks them until they are claimed. GetPiece raises
 * currentPieceCount, and Update starts CheckBoxByPieceCount, which trades three pieces for one box
 * and sends it down a path. The box counts in currentBoxCount while it rides; the jump-off event
 * moves it into boxes, and the claim event takes it out. CanGrind weighs both numbers against the
 * level's capacity, whereas the canGrind flag merely spaces out the production checks.
 */
#include "game/area/GrinderManager.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/area/BoxController.h"
#include "game/area/PieceBehaviours.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/GetRandom.h"
#include "game/utils/MonoPools.h"

namespace Area {

using General::GameEvents;
using PellanUtils::GetRandom;
using PellanUtils::Pooling::BriskPoolManager;

void GrinderManager::OnEnable()
{
    GameEvents::onBoxJumpOff.Subscribe(this, &GrinderManager::SetBoxes);
    GameEvents::onBoxClaimed.Subscribe(this, &GrinderManager::BoxesClaimed);
}

void GrinderManager::OnDisable()
{
    GameEvents::onBoxJumpOff.Unsubscribe(this, &GrinderManager::SetBoxes);
    GameEvents::onBoxClaimed.Unsubscribe(this, &GrinderManager::BoxesClaimed);
}

void GrinderManager::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    SetMyGrinder();
}

// currentGrinder points into the grinders vector, so this must run again if that vector is ever
// resized or replaced.
void GrinderManager::SetMyGrinder()
{
    if (grinders.empty()) {
        currentGrinder = nullptr;
        return;
    }
    // A stored level past the table (or below it) is clamped, with one log line naming the key.
    int level = 0;
    Data::StoredValues::ReadLevel(Data::StoredValues::Key("Grinder", areaID, "Level"), level, int(grinders.size()));
    currentGrinder = &grinders[size_t(level)];
    // Rows are compared by address, so the chosen level's model is shown and the other rows'
    // models are hidden.
    for (const GrinderInfo& row : grinders)
        if (row.grinderObject) row.grinderObject->SetActive(&row == currentGrinder);
}

// With a capacity of 4, one box riding and three waiting make 4, so the answer is no until one is
// claimed. Without a level the answer is also no.
bool GrinderManager::CanGrind() const
{
    return currentGrinder && currentBoxCount + int(boxes.size()) < currentGrinder->boxCapacity;
}

void GrinderManager::Update()
{
    if (!currentGrinder) return;
    if (canGrind) CheckBoxByPieceCount();
    if (maxCanvas) maxCanvas->SetActive(!CanGrind());
    if (wastedCueLeft_ > 0) {
        wastedCueLeft_ -= engine::Time::deltaTime();
        if (wastedCueLeft_ <= 0 && wastedCue) wastedCue->SetActive(false);
    }
    if (currentGrinder->grindAnimator) currentGrinder->grindAnimator->SetBool(kGrind, isGrinding);
}

// One production check followed by a pause of grindSpeed seconds. Seven pieces give a box and
// leave 4, the next check gives another and leaves 1, which waits for two more. The pieces are
// taken off only once a box has really come from the pool.
engine::Task GrinderManager::CheckBoxByPieceCount()
{
    // Cleared before the wait, so Update does not start a second check in the frames between.
    canGrind = false;
    const PellanUtils::Pooling::MonoPools* pool = nullptr;
    if (dataContainer) pool = isPaintGrinder ? dataContainer->paintBarrelPool : dataContainer->boxPool;
    if (currentPieceCount >= 3 && CanGrind() && pool && !currentGrinder->paths.empty()) {
        if (engine::GameObject* made = BriskPoolManager::PoolInit().GetObject(*pool)) {
            auto* box = made->GetComponent<BoxController>();
            if (box) {
                ++currentBoxCount;
                ++boxesMade;
                made->transform().SetLocalScale(0.0f);
                box->myGrinder = this;
                box->GetInConveyor(GetRandom::FromArray(currentGrinder->paths), true);
                isGrinding = true;
                currentPieceCount -= 3;
                General::SoundManager::SoundPlayAt(General::SoundType::GrindSound, transform().position());
            } else {
                // A pooled object without a BoxController cannot ride, so it goes straight back
                // and no pieces are spent.
                BriskPoolManager::PoolInit().ReturnObjectToPool(*pool, made, 0);
            }
        }
    }
    co_await engine::Delay(currentGrinder->grindSpeed);
    canGrind = true;
}

// The piece jumps for 0.5 s and is counted at 0.25 s, so room is judged as it falls in and not
// when it was poured. It stays in grinding_ from the start until its return to the pool has been
// asked for.
engine::Task GrinderManager::GetPiece(EnvironmentObjects::PieceBehaviours* piece)
{
    if (!piece) co_return;
    grinding_.push_back(piece);
    if (getPiecesIndicatorCompleter && !getPiecesIndicatorCompleter->isDone) getPiecesIndicatorCompleter->CompleteThisStep();
    if (!grindPositions.empty())
        engine::Tweens::Jump(piece->transform(), GetRandom::FromArray(grindPositions)->position(), 2, 1, 0.5f);
    co_await engine::Delay(0.25);
    // A full grinder lets the piece fall in all the same, but it is lost: it says so.
    if (CanGrind())
        ++currentPieceCount;
    else
        TellWasted();
    for (engine::ParticleSystem* p : grindParticles) p->Play();
    // One second of delay plus one of shrinking matches the 2.0 passed to the pool below, so the
    // piece is gone from sight before it is taken back.
    engine::Tweens::Scale(piece->transform(), 0.0f, 1.0f).SetDelay(1.0f);
    // Back to the pool of its own kind: a mixed load poured into one grinder must not
    // leave metal pieces in the paint pile's pool or the other way round.
    if (dataContainer) {
        bool paint = piece->pieceType == General::PieceType::PaintPiece;
        const PellanUtils::Pooling::MonoPools* pool = paint ? dataContainer->paintPiecesPool : dataContainer->metalPiecesPool;
        if (pool) BriskPoolManager::PoolInit().ReturnObjectToPool(*pool, &piece->gameObject(), 2.0f);
    }
    // Each call adds one entry and removes one, so the search finds the piece; erasing at end()
    // would be undefined.
    grinding_.erase(std::find(grinding_.begin(), grinding_.end(), piece));
    co_await engine::Delay(0.5);
    isGrinding = true;
}

void GrinderManager::TellWasted()
{
    // One sound for a pour, however many of its pieces are lost.
    if (wastedCueLeft_ <= 0) General::SoundManager::SoundPlayAt(General::SoundType::RefusalSound, transform().position());
    wastedCueLeft_ = kWastedCueSeconds;
    if (wastedCue) wastedCue->SetActive(true);
}

void GrinderManager::SetBoxes(int id, BoxController* bc)
{
    if (id != areaID) return;
    // The box moves from riding to waiting, so the sum in CanGrind stays the same: 2 riding and 1
    // waiting become 1 and 2.
    --currentBoxCount;
    boxes.push_back(bc);
    int index = int(std::find(boxes.begin(), boxes.end(), bc) - boxes.begin());
    SetBoxPositions(index);
    isGrinding = false;
}

engine::Task GrinderManager::SetBoxPositions(int index)
{
    // A box beyond the last slot stays where it landed, without jump, sound or dust.
    if (size_t(index) >= boxPositions.size()) co_return;
    engine::Transform& slot = *boxPositions[size_t(index)];
    engine::Tweens::Jump(boxes[size_t(index)]->transform(), slot.position(), 2, 1, 0.35f);
    // The wait outlasts the 0.35 s jump, so sound and dust come after landing. The index is not
    // used again afterwards, since a claim meanwhile may have shifted the list.
    co_await engine::Delay(0.5);
    General::SoundManager::SoundPlayAt(General::SoundType::BoxOutSound, slot.position());
    if (dustParticle) {
        dustParticle->transform().SetPosition(slot.position());
        dustParticle->Play();
    }
}

void GrinderManager::BoxesClaimed(Player::BoxCarryController*, BoxController* bc)
{
    auto it = std::find(boxes.begin(), boxes.end(), bc);
    // The event names no area, so a box that is not in this list belongs elsewhere and is ignored.
    if (it == boxes.end()) return;
    boxes.erase(it);
    // The queue closes up toward slot 0 at once.
    for (size_t i = 0; i < boxes.size() && i < boxPositions.size(); ++i) boxes[i]->transform().SetPosition(boxPositions[i]->position());
}

}  // namespace Area
