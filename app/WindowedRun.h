#pragma once
#include <csignal>
#include <string>

namespace engine {
class Application;
class SettingsStore;
}  // namespace engine

namespace app {

class FrameTape;
struct Options;

// The game in a window: real input in, the frame drawn, sound out, at the game's
// target frame rate with each frame's step measured. Esc pauses (and saves), F1
// shows the developer panel, F11 switches fullscreen; losing focus saves. With
// --screenshot it steps at the headless frame step instead, so the picture is the
// same on every machine, saves it after --frames frames and quits. With a tape it
// records each frame, or plays a recording's frames (the window's own input and keys
// then change nothing in the game) until it ends.
class WindowedRun {
public:
    // The exit status when no window can be opened (no display, a stale DISPLAY).
    static constexpr int kExitNoDisplay = 6;
    // The exit status: 0, 1 when the screenshot could not be saved, or kExitNoDisplay.
    static int Run(const Options& options, engine::Application& application, engine::SettingsStore& store,
                   const volatile std::sig_atomic_t& stop, FrameTape* tape = nullptr);
    // "SDL x.y.z" and, when a display is there to open a window on, the OpenGL version.
    static std::string Versions();

private:
    class Loop;   // one session, step by step
};

}  // namespace app
