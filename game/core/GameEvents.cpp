/*
 * Puts each call straight onto the static event it is named after, passing the arguments on
 * unchanged. Nothing is queued or stored here, so a raise has run its handlers before control
 * returns to the caller. The events are static and belong to no scene, so a subscription lasts
 * until its owner removes it or Clear drops it.
 */
#include "game/core/GameEvents.h"

namespace General {

void GameEvents::PieceObtained(EnvironmentObjects::PieceBehaviours* piece, Player::MagnetController* magnet, Area::PileArea* p)
{
    onPieceObtained.Raise(piece, magnet, p);
}
void GameEvents::BoxJumpOff(int areaID, Area::BoxController* boxController) { onBoxJumpOff.Raise(areaID, boxController); }
void GameEvents::BoxJumpOffToCar(int areaID, Area::BoxController* boxController) { onBoxJumpOffToCar.Raise(areaID, boxController); }
// Carries no area number, unlike the two box jumps, so a listener has to tell from the pointers
// whether the event concerns it.
void GameEvents::BoxClaimed(Player::BoxCarryController* carryController, Area::BoxController* boxController)
{
    onBoxClaimed.Raise(carryController, boxController);
}
void GameEvents::BoxDelivering(Player::BoxCarryController* carryController, Area::ProductBoxArea* pba)
{
    onBoxDelivering.Raise(carryController, pba);
}
void GameEvents::BoxDelivered(Area::ProductBoxArea* pba, Area::BoxController* bc) { onBoxDelivered.Raise(pba, bc); }
void GameEvents::CarCompleted(int areaID, Area::CarController* carController) { onCarCompleted.Raise(areaID, carController); }
void GameEvents::CarReadyToSale(int areaID, Area::CarController* carController) { onCarReadyToSale.Raise(areaID, carController); }
// Raises the pouring alone; the seller must call CarSold itself for the same sale.
void GameEvents::PourMoney(int areaID, int sellPrice) { onPourMoney.Raise(areaID, sellPrice); }
void GameEvents::CarSold(int areaID, Area::CarController* cc) { onCarSold.Raise(areaID, cc); }
void GameEvents::UpgradeCanvasInteraction(Ui::UpgradeCanvasType u, bool s) { onUpgradeCanvasInteraction.Raise(u, s); }
void GameEvents::StaffUpgraded() { onStaffUpgraded.Raise(); }
void GameEvents::PlayerUpgraded() { onPlayerUpgraded.Raise(); }
void GameEvents::RewardedAdRequested(int i) { onRewardedAdRequested.Raise(i); }
void GameEvents::RewardedAdReady() { onRewardedAdReady.Raise(); }

// Names every event of the bus one by one. A new event needs its own line here, or its subscribers
// outlive the teardown and are called in the next test.
void GameEvents::Clear()
{
    onPieceObtained.Clear();
    onBoxJumpOff.Clear();
    onBoxJumpOffToCar.Clear();
    onBoxClaimed.Clear();
    onBoxDelivering.Clear();
    onBoxDelivered.Clear();
    onCarCompleted.Clear();
    onCarReadyToSale.Clear();
    onPourMoney.Clear();
    onCarSold.Clear();
    onUpgradeCanvasInteraction.Clear();
    onStaffUpgraded.Clear();
    onPlayerUpgraded.Clear();
    onRewardedAdRequested.Clear();
    onRewardedAdReady.Clear();
}

}  // namespace General
