#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}
namespace General {
class DataContainer;
}

namespace Ai {

// Switches the worker figures on in hiring order as the worker count grows: half a
// second after start and after each worker upgrade, as many as the current count row
// says (at most all of them). Nobody is ever sent home.
class StaffManager : public engine::Component {
public:
    static constexpr double kActivationSeconds = 0.5;

    std::vector<engine::GameObject*> staffs;   // the worker figures, in hiring order
    General::DataContainer* dataContainer = nullptr;

    // Starts the activation; the handler of worker upgrades.
    void CheckMyStaff();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Task SwitchOnHired();
};

}  // namespace Ai
