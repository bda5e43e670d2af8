#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The frame just drawn, read back from the window's back buffer (before the swap).
class Screenshot {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;   // rows top to bottom, three bytes a pixel

    static Screenshot Capture(int width, int height);
    // False with `error` naming the file when it cannot be written.
    bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
