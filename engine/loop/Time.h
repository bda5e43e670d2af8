#pragma once

namespace engine {

// The frame clock. Game time runs at the time scale (0 freezes it and everything that
// waits on it); unscaled time always runs. Read anywhere on the main thread.
class Time {
public:
    // Seconds of game time this frame; the fixed step while fixed steps run.
    static float deltaTime();
    static double deltaTimeAsDouble();
    static float unscaledDeltaTime();
    static float time() { return float(timeAsDouble()); }
    static double timeAsDouble();
    static double unscaledTime();
    static double fixedTime();
    // Frames begun so far: 1 during the first frame, and between frames the last one's number.
    static int frameCount();
    static bool inFixedStep();

    static float fixedDeltaTime() { return float(fixedDeltaTimeAsDouble()); }
    static double fixedDeltaTimeAsDouble();
    static void SetFixedDeltaTime(double seconds);
    static float timeScale();
    static void SetTimeScale(float scale);

    // Recorded for the renderer, which paces frames by them.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);

private:
    friend class Application;
    static void Reset();
    static void BeginFrame(double unscaledSeconds);
    static void SetInFixedStep(bool on, double fixedNow);
    static void EndFrame();
};

}  // namespace engine
