#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tutorial {

// One tutorial step as authored in the manager's list; only its done flag is stored.
struct IndicatorInfo {
    int id = 0;                                // position in the manager's list; part of the stored key
    int neededCar = 0;                         // completed-car count at which the step is offered
    engine::Transform* showArea = nullptr;     // where the arrow points
    engine::GameObject* openCanvas = nullptr;  // hint panel, optional
    engine::GameObject* openCamera = nullptr;  // camera that shows the place, optional
    float cameraTimer = 0;                     // seconds the camera stays on
    bool state = false;                        // done
    bool closeByDistance = false;              // marks steps whose hint closes near the target
    float distance = 0;                        // hint and arrow hide nearer than this; 0 never

    std::string StoredKey() const { return "IndicatorInfo" + std::to_string(id); }
    void Save() const;
    // Takes the stored flag when there is one; otherwise the authored state stays.
    void Load();
};

}  // namespace Tutorial
