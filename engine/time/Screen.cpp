/*
 * Holds one window size for the whole process, starting at 1280 by 720; every write raises each
 * side to at least 1, so 0 by 0 reads back as 1 by 1.
 */
#include "engine/time/Screen.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int screenWidth = kDefaultWidth;
int screenHeight = kDefaultHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height)
{
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

void Screen::Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace engine
