#pragma once
#include <string>

namespace app {

class RunRecorder;

// A run drawn as an SVG picture any browser opens: money, cars sold and areas open over
// game time, one panel each on a shared time axis, with every milestone marked by a line
// across them (its name shows on hover and beside the line).
class RunPlot {
public:
    static std::string ToSvg(const RunRecorder& recorder, double gameSeconds);
    // False, with `error` saying why, when the file cannot be written.
    static bool Write(const RunRecorder& recorder, double gameSeconds, const std::string& path, std::string& error);
};

}  // namespace app
