/*
 * Holds one waiting load at a time: both entry points set pending_ and start a coroutine that
 * clears it when the wait ends.
 */
#include "game/ads/AdRetry.h"

#include <algorithm>
#include <cmath>

#include "engine/services/AdMediation.h"

double AdRetry::BackoffSeconds(int failedLoads)
{
    // Three failures give 8 s; ten are clamped to six and give 64 s.
    return std::ldexp(1.0, std::clamp(failedLoads, 0, kMaxExponent));
}

bool AdRetry::After(double seconds, std::function<void()> load)
{
    if (pending_) return false;
    pending_ = true;
    WaitThen(seconds, std::move(load));
    return true;
}

bool AdRetry::WhenScreenFree(engine::AdMediation& ads, std::function<void()> load)
{
    if (pending_) return false;
    pending_ = true;
    WaitForScreenThen(ads, std::move(load));
    return true;
}

engine::Task AdRetry::WaitThen(double seconds, std::function<void()> load)
{
    co_await engine::Delay(seconds);
    // Cleared before the call, so a load that fails at once can schedule the next retry.
    pending_ = false;
    load();
}

engine::Task AdRetry::WaitForScreenThen(engine::AdMediation& ads, std::function<void()> load)
{
    co_await engine::NextFrame();
    co_await engine::WaitUntil([&ads] { return !ads.shownAd(); });
    pending_ = false;
    load();
}
