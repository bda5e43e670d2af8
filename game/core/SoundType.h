#pragma once
#include <cstdint>

namespace General {

// The kinds of sound a component can ask the sound manager for.
enum class SoundType : std::int32_t {
    ButtonSound = 0,
    PistolSound = 1,
    RifleSound = 2,
    MoneyEarnSound = 3,
    BackgroundSound = 4,
    HoldingSound = 5,
    ReleaseSound = 6,
    TrashSound = 7,
};

}  // namespace General
