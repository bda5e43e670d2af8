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

    // The most game time one frame may take: after a hitch the game slows down for a
    // frame rather than leaping, and the fixed steps keep up with it.
    static double maximumDeltaTime() { return 1.0 / 3.0; }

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
