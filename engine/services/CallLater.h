#pragma once
#include <functional>

#include "engine/tasks/Task.h"

namespace engine {

// Runs `call` from the frame's routine step once `unscaledSeconds` of real time have
// passed (0: this frame's step, or the next one's when asked from inside it). The
// services answer through it, so their callbacks never run inside the caller's call
// and keep coming while game time is frozen.
inline Task CallLater(double unscaledSeconds, std::function<void()> call)
{
    co_await DelayUnscaled(unscaledSeconds);
    call();
}

}  // namespace engine
