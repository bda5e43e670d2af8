#pragma once
#include <string>

namespace app {

class RunRecorder;

// A run's report as JSON: the game time of each milestone, money earned and spent,
// cars sold per line, the final digest, the frame-cost percentiles and the run's
// footprint (scene objects, routines, tweens, resident memory) once a game minute.
class RunReport {
public:
    struct Times {
        double gameSeconds;
        double wallSeconds;
    };
    static std::string ToJson(const RunRecorder& recorder, Times times);
    // False, with `error` saying why, when the file cannot be written.
    static bool Write(const RunRecorder& recorder, Times times, const std::string& path, std::string& error);
};

}  // namespace app
