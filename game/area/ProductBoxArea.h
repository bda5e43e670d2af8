#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/PieceType.h"

namespace engine {
class Collider;
class GameObject;
class SmoothPath;
class Transform;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace Player {
class BoxCarryController;
}

namespace Area {

class BoxController;
class CarController;
class ProductArea;

// One row of a box lift's level table.
struct BoxLiftAreaInfo {
    std::int32_t maxBoxCount = 0;   // waiting boxes at which the lift counts as full
    float cooldown = 0;             // seconds after sending one box before the next may go
    std::int32_t upgradePrice = 0;  // money for the next level
};

// The box lift in front of a car-assembly machine. Carriers walking into its volume
// hand over their stacks; the boxes wait on its slots and go up its conveyor into the
// car, newest first and at the pace of its level, while that car still needs boxes.
// Once the car has its count the lift holds until that car is sold.
class ProductBoxArea : public engine::Component {
public:
    std::int32_t areaID = 0;
    General::PieceType pieceType = General::PieceType::MetalPiece;   // what the player may deliver here
    ProductArea* myProductArea = nullptr;            // the machine it feeds
    engine::Collider* myCollider = nullptr;          // its own trigger volume, on this object
    engine::Transform* boxJumpPos = nullptr;         // where a box hops before its ride
    engine::Transform* boxArea = nullptr;            // where box-carrying workers stand
    engine::SmoothPath* myPath = nullptr;            // conveyor into the machine
    engine::Animator* platform = nullptr;            // raises the platform each box hops onto (where there is one)
    engine::GameObject* maxCanvas = nullptr;         // shown while full
    engine::GameObject* needBoxCanvas = nullptr;     // shown while empty
    std::vector<engine::Transform*> positions;       // box slots in stacking order
    std::vector<BoxLiftAreaInfo> levels;
    BoxLiftAreaInfo currLevelInfo;
    General::DataContainer* dataContainer = nullptr;
    std::vector<BoxController*> boxes;               // waiting boxes in arrival order
    static constexpr int kHop = engine::Animator::StringToHash("Hop");   // the trigger `platform` is told when a box hops on
    bool canConveyor = true;
    std::int32_t boxCount = 0;                       // boxes sent into the current car

    // Makes the stored level of this area's lift the row in force (clamped to the table).
    void SetMyLevel();
    bool GiveMaxInfo() const;
    // Boxes the lift can still take: 0 when full, else its free slots.
    std::int32_t GiveRemainingCount() const;
    // The slot the next arriving box will take.
    engine::Transform& GivePosition();
    // Boxes thrown by a carrier and still in the air, not yet waiting on a slot.
    const std::vector<BoxController*>& ArrivingBoxes() const { return arriving_; }

    void GainBox(ProductBoxArea* pba, BoxController* bc);
    void SetPositions();
    engine::Task CheckBoxToHopUp();
    void ResetBoxCount(int areaId, CarController* cc);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Task TakeBoxAfterLanding(BoxController* bc);
    int CarNeeds() const;
    void RedetectCarriers();

    std::vector<BoxController*> arriving_;
};

}  // namespace Area
