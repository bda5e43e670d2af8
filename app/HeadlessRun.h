#pragma once
#include <csignal>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Application;
class SettingsStore;
}

namespace app {

class FrameTape;
class RunRecorder;

// The game with no window: frames of the game's own frame time (1/150 s, from the
// target frame rate it sets; physics keeps its fixed step) as fast as the machine
// allows, for a number of game seconds or until stopped; a catch-up on time away runs
// in the game's catch-up frames, as a window runs it. A scene it loads is built
// whole in one frame, however long that takes. It ends as a quit does (the
// scene switched off, everything saved), then prints a summary with the economy's
// digest and writes the report and the plot that were asked for.
class HeadlessRun {
public:
    struct Settings {
        std::optional<double> seconds;   // unset: until stopped
        std::optional<int> frameRate;    // unset: the game's target frame rate
        std::string reportPath;
        std::string plotPath;
        FrameTape* tape = nullptr;   // records the frames, or plays recorded ones until they end
    };

    HeadlessRun(engine::Application& application, engine::SettingsStore& store, Settings settings);
    ~HeadlessRun();

    // Runs, quits and reports; the exit status (non-zero when a file could not be written).
    int Run(const volatile std::sig_atomic_t& stop);

    // The frame time: --frame-rate, else the game's target frame rate once set.
    static double FrameSeconds(std::optional<int> frameRate);

    // What the last run did (valid after Run).
    const RunRecorder& recorder() const { return *recorder_; }

private:
    void ShowProgress(const RunRecorder& recorder, double wallSeconds, bool last);
    void PrintSummary(const RunRecorder& recorder, double wallSeconds) const;

    engine::Application& application_;
    engine::SettingsStore& store_;
    Settings settings_;
    std::unique_ptr<RunRecorder> recorder_;
    bool terminal_ = false;
    double nextProgress_ = 0;
};

}  // namespace app
