#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/PieceType.h"

namespace engine {
class FixedJoint;
class GameObject;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Tutorial {
class IndicatorCompleter;
}
namespace Area {
class BoxController;
class ProductBoxArea;
}  // namespace Area

namespace Player {

// A stack of boxes (or paint barrels) carried in front of a figure. It takes boxes one
// by one from a box output while it stands there, shows them on fixed slots held
// together by swaying joints, and throws as many as fit onto a box lift when its
// figure walks into one. The slots are shown and hidden; the pooled boxes only fly.
class BoxCarryController : public engine::Component {
public:
    General::PieceType pieceType = General::PieceType::MetalPiece;   // matched by outputs and lifts
    bool isBarrelCarrier = false;                        // paint-barrel pool instead of the box pool
    std::vector<engine::GameObject*> boxes;              // stack slots, slot 0 at the bottom
    std::vector<engine::FixedJoint*> joints;             // hold the stack together
    Tutorial::IndicatorCompleter* indicatorCompleter = nullptr;   // completed when the player starts a delivery
    std::vector<engine::Vec3> firstJointPositions;       // each joint's local position at start
    int currentBoxCount = 0;
    bool isPlayer = false;                               // haptics, sounds and the tutorial step
    int maxBoxCount = 0;                                 // written by the player or the worker
    General::DataContainer* dataContainer = nullptr;
    bool canClaim = false;                               // an output may hand over the next box
    bool isDelivering = false;

    // Full at maxBoxCount, or at the slot count should the capacity exceed the slots.
    bool IsMax() const { return currentBoxCount >= Capacity(); }
    int CurrentBoxCount() const { return currentBoxCount; }
    // The lowest slot not shown; 0 when every slot is shown.
    int GiveBoxIndex() const;
    // Boxes the stack holds: its shown slots (a box still flying onto it is not yet one).
    int StackedBoxCount() const;
    // Boxes handed over by an output and still flying onto their slots.
    const std::vector<Area::BoxController*>& LandingBoxes() const { return landing_; }

    // An output hands `bc` to `bcc`: the box hops onto the lowest free slot.
    void GetBox(BoxCarryController* bcc, Area::BoxController* bc);
    // The box has landed on slot `index`: show the slot, give the box back to its pool.
    void OnJumpComplete(int index, Area::BoxController* bc);
    // A lift asks `bcc` to hand its stack over.
    void Delivering(BoxCarryController* bcc, Area::ProductBoxArea* pba);
    // Throws as many boxes as the lift can take, one every 0.2 s, from the top down.
    engine::Task StartDelivering(BoxCarryController* bcc, Area::ProductBoxArea* pba);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Capacity() const;
    engine::Task LandBox(int index, Area::BoxController* bc);
    void StraightenStack();
    void GiveBack(engine::GameObject& box) const;

    std::vector<Area::BoxController*> landing_;
};

}  // namespace Player
