// The real game in a window, played through X as a player would (keys held, a drag on
// the floor's joystick, clicks on the settings panel, a pause), recorded, then replayed
// headless: the replay ends on the digest the window printed; replayed in a window it
// shows a frame as a picture.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/process/GameProcess.h"
#include "tests/support/StoreFiles.h"

using testing_support::GameProcess;
using testing_support::TempFolder;

namespace {

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The game's top-level window on the test's display, to send it what a keyboard and a
// mouse would.
class GameWindow {
public:
    explicit GameWindow(const char* name) : display_(XOpenDisplay(nullptr))
    {
        if (!display_) return;
        root_ = DefaultRootWindow(display_);
        Window rootBack = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display_, root_, &rootBack, &parent, &children, &count);
        for (unsigned i = 0; i < count && !window_; ++i) {
            char* title = nullptr;
            if (XFetchName(display_, children[i], &title) && title && std::string(title) == name) window_ = children[i];
            if (title) XFree(title);
        }
        if (children) XFree(children);
        if (window_) XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    }
    ~GameWindow()
    {
        if (display_) XCloseDisplay(display_);
    }
    bool found() const { return window_ != 0; }

    void Key(KeySym key, bool down)
    {
        XEvent e{};
        e.xkey.type = down ? KeyPress : KeyRelease;
        e.xkey.display = display_;
        e.xkey.window = window_;
        e.xkey.root = root_;
        e.xkey.keycode = XKeysymToKeycode(display_, key);
        e.xkey.same_screen = True;
        Send(e, down ? KeyPressMask : KeyReleaseMask);
    }
    void Tap(KeySym key)
    {
        Key(key, true);
        Pause(80);
        Key(key, false);
    }
    void MoveTo(int x, int y)
    {
        XEvent e{};
        e.xmotion.type = MotionNotify;
        e.xmotion.display = display_;
        e.xmotion.window = window_;
        e.xmotion.root = root_;
        e.xmotion.x = x, e.xmotion.y = y;
        e.xmotion.same_screen = True;
        e.xmotion.state = held_ ? Button1Mask : 0;
        Send(e, PointerMotionMask);
    }
    void Button(int x, int y, bool down)
    {
        MoveTo(x, y);
        XEvent e{};
        e.xbutton.type = down ? ButtonPress : ButtonRelease;
        e.xbutton.display = display_;
        e.xbutton.window = window_;
        e.xbutton.root = root_;
        e.xbutton.x = x, e.xbutton.y = y;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        held_ = down;
        Send(e, down ? ButtonPressMask : ButtonReleaseMask);
    }
    void Click(int x, int y)
    {
        Button(x, y, true);
        Pause(100);
        Button(x, y, false);
    }

private:
    void Send(XEvent& e, long mask)
    {
        XSendEvent(display_, window_, True, mask, &e);
        XFlush(display_);
        Pause(20);
    }

    Display* display_;
    Window root_ = 0;
    Window window_ = 0;
    bool held_ = false;
};

}  // namespace

TEST(RecordedSession, AWindowedSessionReplaysHeadlessToTheDigestItEndedOn)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    std::filesystem::create_directories(data);
    // Half a minute away with workers at work: the start catches up on the time by the
    // wall clock, which the replay must read as the recording did.
    const long long away = (long long)std::time(nullptr) - 30;
    ASSERT_TRUE(testing_support::RawExec(data + "/save.db", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                                                            "PRAGMA user_version = 1;"
                                                            "INSERT INTO settings VALUES('Money', 100), ('Area200Opened', 1),"
                                                            "('StaffCountLevel', 2), ('StaffSpeedLevel', 3), ('StaffCapacityLevel', 3),"
                                                            "('Grinder0Level', 3), ('BoxLiftArea0', 3), ('LastPlayedAt', '" +
                                                                std::to_string(away) + "')"));
    const std::string recording = folder.File("session.rec");
    GameProcess game({"--data-dir", data, "--size", "640x360", "--record", recording});
    game.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    const std::string out = folder.File("window.txt");
    game.Start(out);
    ASSERT_TRUE(GameProcess::WaitForText(out, "time away: done", 240)) << GameProcess::ReadFile(out);
    {
        GameWindow window("Scrapworks");
        ASSERT_TRUE(window.found());
        // Keys: walk up, then right.
        window.Key(XK_w, true);
        Pause(600);
        window.Key(XK_w, false);
        window.Key(XK_d, true);
        Pause(400);
        window.Key(XK_d, false);
        // The joystick: press on the floor, drag, hold, let go.
        window.Button(320, 250, true);
        for (int x = 330; x <= 380; x += 10) window.MoveTo(x, 235), Pause(80);
        Pause(700);
        window.Button(380, 235, false);
        // The settings panel (a 640x360 window shows the 1920x1080 interface at 1/3):
        // open it, switch the sound off.
        window.Click(620, 20);
        Pause(800);
        window.Click(620, 80);
        Pause(300);
        // A pause and a resume.
        window.Tap(XK_Escape);
        ASSERT_TRUE(GameProcess::WaitForText(out, "paused; progress saved", 30)) << GameProcess::ReadFile(out);
        Pause(400);
        window.Tap(XK_Escape);
        Pause(400);
    }
    game.Kill(SIGTERM);
    ASSERT_EQ(game.Wait(), 0) << GameProcess::ReadFile(out);
    const std::string said = GameProcess::ReadFile(out);
    const std::string digest = GameProcess::DigestIn(said);
    ASSERT_EQ(digest.size(), 16u) << said;
    auto rows = testing_support::RawSettings(data + "/save.db");
    EXPECT_EQ(rows["Sound"].text, "0") << "the click on the panel switched the sound off";

    std::string output;
    ASSERT_EQ(GameProcess::Run({"--headless", "--replay", recording, "--data-dir", folder.File("replayed")}, output, folder.File("replay.txt")),
              0)
        << output;
    EXPECT_EQ(GameProcess::DigestIn(output), digest) << output;
    EXPECT_NE(output.find("reached the recorded digest " + digest), std::string::npos) << output;

    // The same session shown as a picture at a frame of its own: stopped there, nothing went wrong.
    GameProcess shown({"--replay", recording, "--data-dir", folder.File("shown"), "--screenshot", folder.File("at.png"), "--frames", "60"});
    shown.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    shown.Start(folder.File("shown.txt"));
    EXPECT_EQ(shown.Wait(), 0) << GameProcess::ReadFile(folder.File("shown.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("at.png")));
    EXPECT_NE(GameProcess::ReadFile(folder.File("shown.txt")).find("ended at frame 60, stopped before its recorded end"), std::string::npos)
        << GameProcess::ReadFile(folder.File("shown.txt"));
}
