#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Scrapworks";
    int samples = 4;   // multisampling asked for; 0 for none
};

// The game's one window and its OpenGL 3.3 core context. Resizable and high-DPI
// aware: sizes the game reads (Screen, cameras) are the drawable's pixels, which
// can differ from the window's points on a scaled display.
class Window {
public:
    // Null with `error` set when there is no display or no OpenGL 3.3 core.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }

    // The window's size in points, as a window manager and --size count it.
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window point (2 on a doubled display).
    float pixelRatio() const;

    bool fullscreen() const { return fullscreen_; }
    // True when the current OpenGL context draws on the CPU (Mesa's llvmpipe and kin),
    // where every sample and texture lookup costs frame time.
    static bool SoftwareRasteriser();
    // Samples a pixel of the window has: 0 where the driver gave no multisampling.
    int samples() const { return samples_; }
    void SetFullscreen(bool on);
    void Swap();

    // "SDL 2.26.5 (video driver x11)" and "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe".
    std::string sdlVersion() const;
    // "SDL 2.26.5", with or without a window.
    static std::string LinkedSdlVersion();
    // A message box of the desktop's own, for a player who started the game without a
    // terminal and must hear why it will not open. False where there is no display.
    static bool ShowMessage(const std::string& title, const std::string& text);
    std::string glVersion() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int samples_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;   // the size before fullscreen
};

}  // namespace engine
