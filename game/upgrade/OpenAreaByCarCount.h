#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}
namespace General {
class DataContainer;
}
namespace Area {
class CarController;
}

namespace Tutorial {

// Opens a part of the factory by itself once enough cars have been completed (all lines
// together), 1.1 s after the sale that reaches the count, shows it for a few seconds
// through its camera and stores "OpeningArea" + id. It opens once: sales that follow
// while it is opening do not open it again.
class OpenAreaByCarCount : public engine::Component {
public:
    std::string eventHeader;                      // analytics event: eventHeader + "Opened"
    std::int32_t id = 0;
    std::int32_t openingCarCount = 0;
    engine::GameObject* openingObject = nullptr;
    float cameraCloseTimer = 0;                   // seconds the camera stays on
    engine::GameObject* cameraObject = nullptr;   // optional virtual camera
    General::DataContainer* dataContainer = nullptr;
    bool isOpening = false;                       // an opening has begun in this run

    std::string StoredKey() const;
    bool IsOpened() const;
    void CarSold(int areaID, Area::CarController* cc);
    engine::Task OpeningByLevel();
    engine::Task SetCamera();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task CheckAfterSale();
};

}  // namespace Tutorial
