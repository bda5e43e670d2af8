#pragma once
#include <vector>

#include "engine/systems/System.h"

namespace engine {

enum class HapticPattern { Success, MediumImpact };

// The haptics service. Desktop machines have nothing to vibrate, so it stays silent
// and records each pattern asked for, in order.
// Reach it through Systems::current().get<Haptics>().
class Haptics : public System {
public:
    Order order() const override { return Order::Services; }
    void Play(HapticPattern pattern) { played_.push_back(pattern); }
    const std::vector<HapticPattern>& played() const { return played_; }

private:
    std::vector<HapticPattern> played_;
};

}  // namespace engine
