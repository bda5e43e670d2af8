/*
 * Formats the system's real-time clock as local time, with or without the date.
 */
#include "engine/log/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// tm_year counts from 1900 and tm_mon from 0, hence the additions. Nanoseconds are cut to
// milliseconds, not rounded: 512999999 prints as 512.
std::string Stamp(bool withDate)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[64];
    if (withDate)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec, now.tv_nsec / 1000000);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min, local.tm_sec, now.tv_nsec / 1000000);
    return text;
}
}  // namespace

std::string WallClock::TimeOfDay() { return Stamp(false); }
std::string WallClock::DateAndTime() { return Stamp(true); }

}  // namespace engine
