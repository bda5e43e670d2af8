#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/gl/Screenshot.h"
#include "engine/window/Window.h"

namespace testing_support {

// A real window on the test's display (CTest runs these under Xvfb). Skips the test
// when there is no display to open one on.
inline std::unique_ptr<engine::Window> OpenTestWindow(int width, int height)
{
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    std::string error;
    auto window = engine::Window::Open(settings, error);
    if (!window) ADD_FAILURE() << "no window: " << error;
    return window;
}

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(const engine::Screenshot& shot, int x, int y)   // y from the top
{
    const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3;
    return {shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance) { return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance; }

}  // namespace testing_support
