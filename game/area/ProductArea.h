#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace Data {
class CarData;
}
namespace General {
class DataContainer;
}

namespace Area {

class BoxController;
class CarController;
class ProductBoxArea;

// The car-assembly machine of one area. It places a car of the area's car level on its
// build spot, jumps every box that comes off the lift's conveyor into it, works its arms
// while boxes arrive, opens its hatch when the car is complete and closes it a second
// after the sale. It places its first car when it starts and the next one at each sale
// of its area, so the new car is there before the first box for it can arrive.
class ProductArea : public engine::Component {
public:
    int areaID = 0;                                   // 0 to 3: the areas with car lists
    bool isPaintArea = false;                         // receives paint barrels
    ProductBoxArea* productBoxArea = nullptr;         // the lift that feeds it
    engine::Transform* carPos = nullptr;              // build spot; the car is its child
    engine::Animator* hatchAnimator = nullptr;
    std::vector<engine::Animator*> machineAnimator;   // the arms
    std::vector<engine::ParticleSystem*> muzzles;
    CarController* carController = nullptr;           // the car on the build spot, or the one sold last
    General::DataContainer* dataContainer = nullptr;
    bool canMachineArmsProcess = false;

    // Places a new car of the area's stored car level on the build spot: one of its own
    // sold cars of that kind that has driven off and been put away, else a new copy.
    void GiveCar();
    // One frame of arm work: every arm's Process trigger, every muzzle effect.
    void MachineProcess();
    // A two-second working period of the arms; a running one is left as it is.
    engine::Task MachineProgressing();

    // Boxes off the lift's conveyor, in the air on their way into the car.
    const std::vector<BoxController*>& BoxesJumpingIn() const { return jumpingIn_; }

    void BoxJumping(int areaId, BoxController* boxController);
    void CarSold(int areaId, CarController* car);
    void CarCompleted(int areaId, CarController* carController);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    // After all movement: the arms work while a period runs.
    void LateUpdate() override;

private:
    engine::Task JumpIntoCar(BoxController* box);
    engine::Task CloseHatchAfterSale();
    void SetHatch(int state);
    // One of its sold cars of this kind that has driven off and been switched off.
    CarController* PutAwayCarOf(const Data::CarData* kind) const;

    std::vector<CarController*> madeCars_;   // every car this machine made, each placed again once put away
    std::vector<BoxController*> jumpingIn_;
};

}  // namespace Area
