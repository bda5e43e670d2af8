#pragma once
#include <functional>

#include "engine/tasks/Task.h"

namespace engine {
class AdMediation;
}

// The one retry an ad component may have waiting. Failed loads back off 2, 4, 8 … 64 s;
// a second failure heard while a retry waits schedules nothing more, so retries never
// multiply. The waiting routine dies with the scene, like its owner.
class AdRetry {
public:
    static constexpr int kMaxExponent = 6;

    // Seconds to wait after the given count of consecutive failed loads: 2^min(6, n).
    static double BackoffSeconds(int failedLoads);

    bool pending() const { return pending_; }
    // Runs `load` after `seconds` of game time; false (and nothing scheduled) when a
    // retry already waits.
    bool After(double seconds, std::function<void()> load);
    // Runs `load` in the first routine step with no full-screen ad on screen; false when
    // a retry already waits. For a show refused because another ad covers the screen:
    // asking again at once would only be refused again, frame after frame.
    bool WhenScreenFree(engine::AdMediation& ads, std::function<void()> load);

private:
    engine::Task WaitThen(double seconds, std::function<void()> load);
    engine::Task WaitForScreenThen(engine::AdMediation& ads, std::function<void()> load);

    bool pending_ = false;
};
