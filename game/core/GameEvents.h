#pragma once
#include <cstdint>

#include "engine/events/Event.h"

// The bus passes these objects along by pointer and needs only their names.
namespace EnvironmentObjects {
class PieceBehaviours;
}
namespace Player {
class MagnetController;
class BoxCarryController;
}
namespace Area {
class PileArea;
class BoxController;
class ProductBoxArea;
class CarController;
}
namespace Ui {
enum class UpgradeCanvasType : std::int32_t;   // Character = 0, Staff = 1
}

namespace General {

// The static event bus of the production line, the sales floor, the upgrade panels, the
// tutorial and the ads. Listeners subscribe when enabled and unsubscribe the same
// handler when disabled; events that carry an area number are ignored by listeners of
// other areas. Each raise calls the handlers subscribed when it began, in subscription
// order; a handler that throws is logged and the rest still run.
class GameEvents {
public:
    GameEvents() = delete;

    static inline engine::Event<EnvironmentObjects::PieceBehaviours*, Player::MagnetController*, Area::PileArea*> onPieceObtained;
    static inline engine::Event<int, Area::BoxController*> onBoxJumpOff;
    static inline engine::Event<int, Area::BoxController*> onBoxJumpOffToCar;
    static inline engine::Event<Player::BoxCarryController*, Area::BoxController*> onBoxClaimed;
    static inline engine::Event<Player::BoxCarryController*, Area::ProductBoxArea*> onBoxDelivering;
    static inline engine::Event<Area::ProductBoxArea*, Area::BoxController*> onBoxDelivered;
    static inline engine::Event<int, Area::CarController*> onCarCompleted;
    static inline engine::Event<int, Area::CarController*> onCarReadyToSale;
    static inline engine::Event<int, int> onPourMoney;
    static inline engine::Event<int, Area::CarController*> onCarSold;
    static inline engine::Event<Ui::UpgradeCanvasType, bool> onUpgradeCanvasInteraction;
    static inline engine::Event<> onStaffUpgraded;
    static inline engine::Event<> onPlayerUpgraded;
    static inline engine::Event<int> onRewardedAdRequested;
    static inline engine::Event<> onRewardedAdReady;

    // A junk piece touched a magnet able to take it; `p` is the pile it came from.
    static void PieceObtained(EnvironmentObjects::PieceBehaviours* piece, Player::MagnetController* magnet, Area::PileArea* p);
    // A box left its grinder's conveyor.
    static void BoxJumpOff(int areaID, Area::BoxController* boxController);
    // A box hops from the box lift into the car.
    static void BoxJumpOffToCar(int areaID, Area::BoxController* boxController);
    // The box output handed its first box to a carrier.
    static void BoxClaimed(Player::BoxCarryController* carryController, Area::BoxController* boxController);
    // A carrier entered a box lift.
    static void BoxDelivering(Player::BoxCarryController* carryController, Area::ProductBoxArea* pba);
    // A carrier set one box down on the lift.
    static void BoxDelivered(Area::ProductBoxArea* pba, Area::BoxController* bc);
    // The car took its last box; CarReadyToSale follows at once.
    static void CarCompleted(int areaID, Area::CarController* carController);
    static void CarReadyToSale(int areaID, Area::CarController* carController);
    // A car was sold; CarSold follows at once for the same sale.
    static void PourMoney(int areaID, int sellPrice);
    static void CarSold(int areaID, Area::CarController* cc);
    // The player entered (s true) or left an upgrade station.
    static void UpgradeCanvasInteraction(Ui::UpgradeCanvasType u, bool s);
    static void StaffUpgraded();
    static void PlayerUpgraded();
    // A rewarded-ad component asked for an ad; `i` is its reward number.
    static void RewardedAdRequested(int i);
    // A rewarded-ad component is ready again after granting its reward.
    static void RewardedAdReady();

    // Drops every subscriber of every event (test teardown).
    static void Clear();
};

}  // namespace General
