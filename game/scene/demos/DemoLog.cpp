/*
 * Logs a demo's line from an endless coroutine that waits before each report.
 */
#include "game/scene/demos/DemoLog.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Scenes {

engine::Task DemoLog::Report()
{
    for (;;) {
        co_await engine::Delay(every);
        // Adding 0.5 before the cut rounds: 2.98 prints as 3.
        if (line) engine::Log::Info(scene + ": t " + std::to_string(int(engine::Time::time() + 0.5f)) + " s, " + line());
    }
}

}  // namespace Scenes
