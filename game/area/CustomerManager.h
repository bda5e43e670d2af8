#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}
namespace General {
class DataContainer;
}

namespace Area {

class CarController;
class CustomerController;

// The line of buyers at an area's sell area: at most five, one more every `cooldown`
// seconds while it is short, each standing on the slot of its place. When the area
// sells a car, the head of the line walks to the buy point (slot 0) and vanishes.
class CustomerManager : public engine::Component {
public:
    static constexpr int kMaxLine = 5;

    int areaID = 0;
    std::vector<CustomerController*> customers;   // the line, head first
    std::vector<engine::Transform*> positions;    // line slots; slot 0 is also the buy point
    engine::Transform* spawnPos = nullptr;
    float cooldown = 3;                           // seconds between two spawn attempts
    General::DataContainer* dataContainer = nullptr;

    void OnReadyToSale(int areaId, CarController* car);
    // One second from now, sends everyone to the slot of their place in line.
    engine::Task LineUp();
    void GimmeMyChairBack(engine::Transform* chair);
    // Takes a customer out of the line (it is off to buy).
    void Leave(CustomerController* customer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task DelayedStart(unsigned run);
    engine::Task GetCustomer(unsigned run);
    void SpawnOne();
    engine::Transform* Slot(size_t index) const;

    // Bumped at each switching off: a spawn loop of an earlier enabling ends instead of
    // doubling the rate when the manager is switched on again.
    unsigned run_ = 0;
};

}  // namespace Area
