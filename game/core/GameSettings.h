#pragma once
#include "engine/services/Haptics.h"

namespace General {

// The player's two switches, as stored by the settings panel, and the vibration rule
// every vibrating site follows. Each site reads the stored flag at the moment it would
// play or vibrate, so a switch takes effect at once. Only a stored 1 counts as on.
class GameSettings {
public:
    GameSettings() = delete;

    static constexpr const char* kFirst = "First";
    static constexpr const char* kHaptic = "Haptic";
    static constexpr const char* kSound = "Sound";

    static bool IsSoundOn();
    static bool IsHapticOn();
    // One haptic of `pattern` while vibration is on; nothing otherwise.
    static void Vibrate(engine::HapticPattern pattern);
};

}  // namespace General
