#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine
namespace General {
class DataContainer;
}
namespace PellanUtils::Pooling {
class MonoPools;
}

namespace Area {

class CarController;
class CustomerManager;

// A buyer in an area's line: an anchor with alternative figures, one of which is chosen
// each time the pool hands it out and does the walking. Sent to buy, it walks to the
// buy point and vanishes in a puff back into its pool.
class CustomerController : public engine::Component {
public:
    static constexpr float kVanishDistance = 2.0f;

    CustomerManager* customerManager = nullptr;
    engine::Transform* myChair = nullptr;            // the slot it was given at spawn
    PellanUtils::Pooling::MonoPools* myPool = nullptr;
    std::vector<engine::GameObject*> customers;      // the alternative figures, children of the anchor
    engine::Transform* buyPos = nullptr;
    engine::GameObject* currentCustomer = nullptr;   // the chosen figure
    engine::Animator* myAnimator = nullptr;
    engine::NavMeshAgent* myAgent = nullptr;
    General::DataContainer* dataContainer = nullptr;
    bool isBuying = false;
    CarController* myCar = nullptr;

    void GoSomewhere();
    void GoSpesificPosition(engine::Transform* t);
    void GonnaBuyMyCar(engine::Transform* buyPosition, CarController* car);
    void LetsSit();
    // The speed of a buyer whose anchor is `distance` from the buy point.
    static float BuyingSpeed(float distance, bool firstCustomerDone);

protected:
    // Each time the pool hands it out: a figure is chosen afresh.
    void OnEnable() override;
    void Update() override;

private:
    void Vanish();
};

}  // namespace Area
