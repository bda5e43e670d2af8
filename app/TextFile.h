#pragma once
#include <string>

namespace app {

// Writes a whole text file the run produces (report, plot).
class TextFile {
public:
    // False, with `error` saying why, when the file cannot be written.
    static bool Write(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace app
