#include <algorithm>

#include "game/player/MagnetController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/area/GrinderManager.h"
#include "game/area/PieceBehaviours.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"

namespace Player {

using General::GameEvents;

void MagnetController::OnEnable() { GameEvents::onPieceObtained.Subscribe(this, &MagnetController::PieceObtained); }
void MagnetController::OnDisable() { GameEvents::onPieceObtained.Unsubscribe(this, &MagnetController::PieceObtained); }

void MagnetController::Start() { dataContainer = General::DataContainer::dataContainer; }

bool MagnetController::CanObtainPiece() const
{
    // A magnet that is put away is only scaled down, never switched off.
    return CurrentPieceCount() < maxCapacity && transform().localScale().x > 0.005f;
}

float MagnetController::GiveCapacityFillAmount() const
{
    if (maxCapacity <= 0) return 1.0f;
    return float(CurrentPieceCount()) / float(maxCapacity);
}

void MagnetController::PieceObtained(EnvironmentObjects::PieceBehaviours* p, MagnetController* m, Area::PileArea*)
{
    if (m != this) return;
    pieces.push_back(p);
    if (!isPlayer) return;
    General::GameSettings::Vibrate(engine::HapticPattern::MediumImpact);
    // The tick rises as the load grows, so a player hears the magnet filling up.
    General::SoundManager::SoundPlayAt(General::SoundType::MagnetSound, transform().position(), 0.85f + 0.8f * std::min(GiveCapacityFillAmount(), 1.0f));
}

void MagnetController::Update()
{
    for (EnvironmentObjects::PieceBehaviours* p : pieces) p->Attract();
}

void MagnetController::OnTriggerEnter(engine::Collider& other)
{
    if (!other.CompareTag("Grinder")) return;
    auto* grinder = other.GetComponent<Area::GrinderManager>();
    // Only the first piece's kind decides; the whole load goes into that grinder.
    if (grinder && !isPouring && !pieces.empty() && pieces.front()->pieceType == grinder->pieceType) StartPourToGrinder(grinder);
    if (isPlayer) General::GameSettings::Vibrate(engine::HapticPattern::MediumImpact);
}

engine::Task MagnetController::StartPourToGrinder(Area::GrinderManager* grinder)
{
    if (pieces.empty() || isPouring) co_return;
    isPouring = true;
    General::SoundManager::SoundPlayAt(General::SoundType::PourSound, grinder->transform().position());
    // The count is read anew each time: pieces claimed during the pour go in too.
    for (size_t i = 0; i < pieces.size(); ++i) {
        grinder->GetPiece(pieces[i]);
        co_await engine::DelayMs(20);
    }
    pieces.clear();
    isPouring = false;
}

}  // namespace Player
