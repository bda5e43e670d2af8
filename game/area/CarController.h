#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine
namespace Data {
class CarData;
}
namespace General {
class DataContainer;
}

namespace Area {

class CarSoldEventInvoker;

// A car on the assembly line. It grows visibly as boxes jump into it: the reveal value
// "_Float" of its finished body climbs with every box. Its last box completes it and
// makes it ready for sale; the sale of this very car drives it off.
class CarController : public engine::Component {
public:
    bool isPainted = false;                       // starts the main body at the low end of the reveal
    int areaID = 0;                               // set by the machine
    CarSoldEventInvoker* carSoldEvent = nullptr;
    engine::MeshRenderer* myBaseRenderer = nullptr;
    engine::MeshRenderer* myRenderer = nullptr;
    engine::MeshRenderer* myFinalRenderer = nullptr;
    engine::Vec2 minMaxShaderValues{0, 1};        // x min, y max of the reveal
    engine::Animator* myAnimator = nullptr;       // off while building
    std::vector<engine::ParticleSystem*> myParticles;   // played at the sale
    std::vector<engine::Vec4> myColors;
    Data::CarData* myData = nullptr;
    General::DataContainer* dataContainer = nullptr;
    int maxPartCount = 0;
    int currentPartCount = 0;
    std::shared_ptr<engine::Material> materialInstance;
    std::shared_ptr<engine::Material> finalMaterialInstance;
    // Seconds the drive-off takes; the sold car is put away after it, out of view,
    // until its machine needs a car of its kind again.
    float driveOffSeconds = 3.0f;

    // One box has arrived. A car that is already complete takes no more.
    void Delivered();
    int GiveRemainingBoxCount() const { return maxPartCount - currentPartCount; }
    float GivePercentageValue() const;
    // Reveals the finished body directly by a fraction of the range.
    void SetMyFinalMaterial(float amount);
    void CarSold(int areaId, CarController* cc);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // After all movement: the reveal eases towards the share of boxes received.
    void LateUpdate() override;

private:
    void HideBuildingBodies();
    engine::Task PutAwayAfterDriveOff();
};

}  // namespace Area
