/*
 * Takes a real window into fullscreen and back, and checks that its own size returns.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include "tests/window/WindowTestSupport.h"

TEST(Window, BackFromFullscreenTheWindowHasItsOwnSizeAgainNotTheScreens)
{
    auto window = testing_support::OpenTestWindow(800, 600);
    ASSERT_TRUE(window);
    // The window system answers a size change later, so events are pumped for about 200 ms.
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
    };
    window->SetFullscreen(true);
    settle();
    EXPECT_GT(window->width(), 800) << "fullscreen takes the screen";
    window->SetFullscreen(false);
    settle();
    EXPECT_EQ(window->width(), 800);
    EXPECT_EQ(window->height(), 600);
}
