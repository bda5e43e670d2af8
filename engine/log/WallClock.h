#pragma once
#include <string>

namespace engine {

// The real time of day, for stamping log lines and events (game time is Time's).
class WallClock {
public:
    WallClock() = delete;
    // "14:03:27.512" in local time.
    static std::string TimeOfDay();
    // "2026-12-25 14:03:27.512" in local time: a log kept over days says which day.
    static std::string DateAndTime();
};

}  // namespace engine
