#pragma once
#include "engine/scene/Component.h"

namespace Area {

class CarController;

// Sits on a car and names it and its area, as the machine set them when it placed the
// car, for scene bindings that announce the sale.
class CarSoldEventInvoker : public engine::Component {
public:
    int areaID = 0;
    CarController* cc = nullptr;

    // Bound in the scene; the sale itself is announced by the sell area.
    void LetsSell() {}
};

}  // namespace Area
