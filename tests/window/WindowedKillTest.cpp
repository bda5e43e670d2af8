// The real game in a window on the test's display, killed outright right after a pause:
// the pause panel says progress is saved, and the save then holds what a quit would.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "tests/process/GameProcess.h"
#include "tests/support/StoreFiles.h"

using testing_support::GameProcess;
using testing_support::TempFolder;

namespace {

// Presses and releases a key in the top-level window of that name, as a player's keyboard would.
bool PressKey(const char* windowName, KeySym key)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window root = DefaultRootWindow(display), rootBack = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool sent = false;
    XQueryTree(display, root, &rootBack, &parent, &children, &count);
    for (unsigned i = 0; i < count && !sent; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name && std::string(name) == windowName) {
            XSetInputFocus(display, children[i], RevertToParent, CurrentTime);
            for (int type : {KeyPress, KeyRelease}) {
                XEvent event{};
                event.xkey.type = type;
                event.xkey.display = display;
                event.xkey.window = children[i];
                event.xkey.root = root;
                event.xkey.keycode = XKeysymToKeycode(display, key);
                event.xkey.same_screen = True;
                XSendEvent(display, children[i], True, KeyPressMask | KeyReleaseMask, &event);
                XFlush(display);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            sent = true;
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    return sent;
}

long long Stored(std::map<std::string, testing_support::RawRow>& rows, const char* key)
{
    return rows.count(key) ? std::stoll(rows[key].text) : 0;
}

}  // namespace

TEST(WindowedKill, AKillRightAfterAPauseKeepsTheMoneyOnTheFloor)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::filesystem::create_directories(data);
    // Four minutes away: a window paces the start of the factory by the wall clock, so a
    // first car due near the second minute may come after it.
    const long long away = (long long)std::time(nullptr) - 240;
    ASSERT_TRUE(testing_support::WriteSaveOfAFactoryLeftRunning(save, away));
    GameProcess game({"--data-dir", data, "--size", "640x360"});
    game.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    const std::string out = folder.File("out.txt");
    game.Start(out);
    ASSERT_TRUE(GameProcess::WaitForText(out, "time away: done", 240)) << GameProcess::ReadFile(out);
    ASSERT_TRUE(PressKey("Scrapworks", XK_Escape));
    ASSERT_TRUE(GameProcess::WaitForText(out, "paused; progress saved", 30)) << GameProcess::ReadFile(out);
    game.Kill(SIGKILL);
    ASSERT_EQ(game.Wait(), 128 + SIGKILL);

    const std::string said = GameProcess::ReadFile(out);
    const size_t done = said.find("time away: done");
    long long ran = 0, whole = 0, frames = 0;
    ASSERT_EQ(std::sscanf(said.c_str() + done, "time away: done after %lld of %lld s in %lld frames", &ran, &whole, &frames), 3) << said;
    // The catch-up starts in a frame of the window's own, up to a tenth of a second long.
    EXPECT_NEAR(double(frames), double(whole) / 0.02, 6) << "the window catches up in frames of one physics step, as headless";
    const size_t money = said.find("; money ", done);
    ASSERT_NE(money, std::string::npos) << said;
    const long long made = std::stoll(said.substr(money + 8));
    ASSERT_GT(made, 0) << said;
    auto rows = testing_support::RawSettings(save);
    EXPECT_GE(Stored(rows, "Money") + Stored(rows, "MoneyOnFloor"), 100 + made)
        << "the bills lying on the floor at the pause are in the save";
}

TEST(WindowedKill, APauseInADemoSaysItsSessionIsNotSaved)
{
    TempFolder folder;
    GameProcess game({"--data-dir", folder.File("data"), "--size", "640x360", "--scene", "fps"});
    game.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    const std::string out = folder.File("out.txt");
    game.Start(out);
    ASSERT_TRUE(GameProcess::WaitForText(out, "OpenGL", 60)) << GameProcess::ReadFile(out);
    bool paused = false;
    for (int attempt = 0; attempt < 20 && !paused; ++attempt) {   // until the window is up to take the key
        PressKey("Scrapworks", XK_Escape);
        paused = GameProcess::WaitForText(out, "paused;", 0.5);
    }
    game.Kill(SIGTERM);
    game.Wait();
    EXPECT_NE(GameProcess::ReadFile(out).find("paused; this session is not saved"), std::string::npos) << GameProcess::ReadFile(out);
}
