#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}
namespace Area {
class CarController;
}

namespace General {

// The counter on something that waits for a number of completed cars: "3/10" after
// every sale (all lines together), gone once the number is reached. It writes itself at
// start too, so a restart shows the stored count, or nothing once it is reached.
class CarCountAreaOpen : public engine::Component {
public:
    std::int32_t maxCount = 0;
    engine::Text* countText = nullptr;

    void CarSold(int id, Area::CarController* cc);
    void SetText();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};

}  // namespace General
