#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/StaffType.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine
namespace Data {
class StaffData;
}
namespace General {
class DataContainer;
}
namespace Player {
class BoxCarryController;
class MagnetController;
}  // namespace Player
namespace Area {
class GrinderManager;
class PileArea;
class ProductBoxArea;
}  // namespace Area

namespace Ai {

// A hired worker of one area. It only decides where to walk, every frame, and drives
// its navigation agent and animator; its magnet or box stack, the pile, the grinder,
// the box output and the lift do the collecting and handing over, as they do for the
// player. A junk carrier wanders over its pile while its magnet fills and walks to the
// grinder when it is full; a box carrier runs between the output, the lift and its
// waiting point.
class StaffController : public engine::Component {
public:
    static constexpr float kAcceleration = 12;
    static constexpr double kSetUpSeconds = 2;
    static constexpr float kWanderRadius = 2;        // around the pile, along x and z
    static constexpr double kWanderSeconds = 2;
    static constexpr float kTurnBackDistance = 2;    // farther than this from the output, go back for more
    static constexpr float kAtLiftDistance = 1;      // closer than this, it is no longer on its way to the lift
    static constexpr float kAtGrinderDistance = 0.5f; // this close to the filling point, it turns to the grinder
    static constexpr float kJunkMagnetScale = 0.006f;

    Data::StaffType staffType = Data::StaffType::JunkCarrier;
    Data::StaffData* myData = nullptr;                 // speed and capacity rows
    engine::NavMeshAgent* myAgent = nullptr;
    Player::MagnetController* myMagnet = nullptr;
    Player::BoxCarryController* myBoxCarrier = nullptr;
    engine::Animator* myAnimator = nullptr;            // integer "State", float "Blend"
    Area::GrinderManager* myGrinder = nullptr;
    engine::Transform* waitingPosition = nullptr;      // where a box carrier waits with nothing to do
    Area::ProductBoxArea* productBoxArea = nullptr;
    engine::Transform* myDestination = nullptr;        // the box carrier's choice of this frame
    Area::PileArea* myPileArea = nullptr;
    General::DataContainer* dataContainer = nullptr;
    bool isReady = false;
    bool isGoingBoxArea = false;
    bool isPatrolling = false;

    // Capacity of the magnet and the stack, and the agent's speed, from the current rows.
    void CheckMyCapacity();
    // The set-up after each switch-on: 2 s, then the pose, the magnet's size and the levels.
    engine::Task DelayedPileAreaFind();
    // One wander step: a random point within 2 units of `area`, held for 2 s.
    engine::Task Patrolling(engine::Transform* area);

    // Where a box carrier heads now, from the table of what it carries, what the grinder
    // and the lift hold and how far it stands from the output.
    engine::Transform* ChooseBoxDestination() const;

protected:
    // Subscribes to worker upgrades and starts the set-up.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void WorkJunk();
    void WorkBoxes();
};

}  // namespace Ai
