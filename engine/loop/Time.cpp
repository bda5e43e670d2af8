/*
 * Keeps the frame clock in one file-local record that the accessors read. BeginFrame moves real
 * and game time on once a frame, and SetInFixedStep then switches deltaTime and timeAsDouble to
 * the fixed clock until it is turned off. Nothing here locks, so the calls belong on one thread.
 */
#include "engine/loop/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
    double time = 0, unscaled = 0, fixedNow = 0;
    float delta = 0, unscaledDelta = 0;
    float fixedDelta = 0.02f, scale = 1;
    int frame = 0;
    bool inFixed = false;
    int targetFps = -1, vSync = 1;
};
Clock clock;
}  // namespace

float Time::deltaTime() { return clock.inFixed ? clock.fixedDelta : clock.delta; }
float Time::unscaledDeltaTime() { return clock.unscaledDelta; }
double Time::timeAsDouble() { return clock.inFixed ? clock.fixedNow : clock.time; }
double Time::unscaledTime() { return clock.unscaled; }
double Time::fixedTime() { return clock.fixedNow; }
int Time::frameCount() { return clock.frame; }
bool Time::inFixedStep() { return clock.inFixed; }
float Time::fixedDeltaTime() { return clock.fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { clock.fixedDelta = std::max(seconds, 0.0001f); }
float Time::timeScale() { return clock.scale; }
void Time::SetTimeScale(float scale) { clock.scale = std::max(scale, 0.0f); }
int Time::targetFrameRate() { return clock.targetFps; }
void Time::SetTargetFrameRate(int fps) { clock.targetFps = fps; }
int Time::vSyncCount() { return clock.vSync; }
void Time::SetVSyncCount(int count) { clock.vSync = count; }

// Clears the settings too: time scale, fixed step, frame rate and vSync go back to their defaults.
void Time::Reset() { clock = Clock{}; }

void Time::BeginFrame(float unscaledSeconds)
{
    clock.unscaledDelta = unscaledSeconds;
    clock.unscaled += unscaledSeconds;
    // The scale is read once here, so a later change first shows in the next frame: 0.02 s at
    // scale 0.5 gives 0.01.
    clock.delta = unscaledSeconds * clock.scale;
    clock.time += clock.delta;
    ++clock.frame;
}

void Time::SetInFixedStep(bool on, double fixedNow)
{
    clock.inFixed = on;
    clock.fixedNow = fixedNow;
}

void Time::EndFrame() {}

}  // namespace engine
