#pragma once
#include "engine/systems/System.h"

namespace engine {

// Writes the bound settings store behind: at the end of a frame once a quarter second
// of unscaled time has passed since its last write (so a paused game still saves),
// and everything left when the game quits.
class StoreWriter : public System {
public:
    Order order() const override { return Order::Store; }
    void LateFrame() override;
    void Shutdown() override;
};

}  // namespace engine
