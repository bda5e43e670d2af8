#pragma once

namespace engine {

// The size of the game's window in pixels (the frame size when headless). The window
// layer reports resizes; screen-space interfaces lay out against it. Screen points
// have their origin at the bottom-left corner with y up.
class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are taken as one: layouts divide by them.
    static void SetSize(int width, int height);

private:
    friend class Application;
    static void Reset();
};

}  // namespace engine
