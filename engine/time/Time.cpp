/*
 * Keeps one process-wide set of clocks that BeginFrame moves forward and the getters read.
 * BeginFrame adds the raw step to unscaled time and the scaled, capped step to game time.
 * SetInFixedStep(true) then makes the delta and time getters answer with the fixed step's values,
 * until a call with false gives them back the frame's.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
    // Clocks are sums of frame steps, kept in double so a thousand steps of 0.02 s
    // still add up to 20 s and waits fall due in the frame they should.
    double time = 0, unscaled = 0, fixedNow = 0;
    double delta = 0, unscaledDelta = 0;
    double fixedDelta = 0.02;
    float scale = 1;
    int frame = 0;
    bool inFixed = false;
    int targetFps = -1, vSync = 1;
};
Clock clock;
}  // namespace

float Time::deltaTime() { return float(clock.inFixed ? clock.fixedDelta : clock.delta); }
double Time::deltaTimeAsDouble() { return clock.inFixed ? clock.fixedDelta : clock.delta; }
float Time::unscaledDeltaTime() { return float(clock.unscaledDelta); }
double Time::timeAsDouble() { return clock.inFixed ? clock.fixedNow : clock.time; }
double Time::unscaledTime() { return clock.unscaled; }
double Time::fixedTime() { return clock.fixedNow; }
int Time::frameCount() { return clock.frame; }
bool Time::inFixedStep() { return clock.inFixed; }
double Time::fixedDeltaTimeAsDouble() { return clock.fixedDelta; }
void Time::SetFixedDeltaTime(double seconds) { clock.fixedDelta = std::max(seconds, 0.0001); }
float Time::timeScale() { return clock.scale; }
void Time::SetTimeScale(float scale) { clock.scale = std::max(scale, 0.0f); }
int Time::targetFrameRate() { return clock.targetFps; }
void Time::SetTargetFrameRate(int fps) { clock.targetFps = fps; }
int Time::vSyncCount() { return clock.vSync; }
void Time::SetVSyncCount(int count) { clock.vSync = count; }

void Time::Reset() { clock = Clock{}; }

void Time::BeginFrame(double unscaledSeconds)
{
    clock.unscaledDelta = unscaledSeconds;
    clock.unscaled += unscaledSeconds;
    // The cap comes after scaling: a 0.5 s hitch gives 1/3 s of game time at scale 1 but 0.25 s at
    // scale 0.5, while unscaled time takes the full 0.5 s.
    clock.delta = std::min(unscaledSeconds * double(clock.scale), maximumDeltaTime());
    clock.time += clock.delta;
    ++clock.frame;
}

void Time::SetInFixedStep(bool on, double fixedNow)
{
    clock.inFixed = on;
    // Stored when leaving the fixed step too, because fixedTime() goes on returning it between
    // steps.
    clock.fixedNow = fixedNow;
}

void Time::EndFrame() {}

}  // namespace engine
