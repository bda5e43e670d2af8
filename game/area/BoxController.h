#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class PathCart;
class SmoothPath;
}

namespace Area {

class GrinderManager;

// A box or paint barrel on its way: from its grinder to the box output, or from the
// box lift up into the car. It announces the end of each ride. Pooled; every ride
// sets its flags anew.
class BoxController : public engine::Component {
public:
    int areaID = 0;                        // set by the box lift, used in the car
    GrinderManager* myGrinder = nullptr;
    bool canBeObtained = false;
    bool inConveyor = false;
    engine::PathCart* myDolly = nullptr;   // authored to count in distance along the path
    bool isDone = true;                    // no ride running
    bool isReady = false;                  // a ride is running and its end not yet handled
    bool isHoppedToGrinder = false;        // this ride ends at the grinder's output

    void GetInConveyor(engine::SmoothPath* path, bool isGrinder);
    // End of a grinder ride: lands at the grinder, and 0.45 s later waits at the output.
    engine::Task ActivateCanBeObtained();
    // End of a lift ride: hops into the area's car.
    void HopToCar();

protected:
    void Update() override;

private:
    void LeavePath();
};

}  // namespace Area
