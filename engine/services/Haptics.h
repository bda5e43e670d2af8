#pragma once
#include <vector>

#include "engine/loop/System.h"

namespace engine {

enum class HapticPattern { Success, MediumImpact };

// The haptics service. Desktop machines have nothing to vibrate, so it stays silent
// and records each pattern asked for, in order.
// Reach it through Application::current().system<Haptics>().
class Haptics : public System {
public:
    void Play(HapticPattern pattern) { played_.push_back(pattern); }
    const std::vector<HapticPattern>& played() const { return played_; }

private:
    std::vector<HapticPattern> played_;
};

}  // namespace engine
