/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers for its size, pixel ratio,
 * fullscreen state and versions. Open starts SDL's video and controller subsystems, tries a plain
 * window, then swaps it for a multisampled one on a graphics card; a failure gives null and a
 * message. The destructor undoes all of it, also for a half-opened window. Calls that read OpenGL
 * strings need the context to be current.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error)
{
    // Alt-tabbing away from a fullscreen game must not minimise it.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL counts these starts, so each success needs one matching quit: by hand until the Window
    // object exists, by its destructor afterwards.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to an invisible offscreen window; a player would see
    // nothing at all, so that counts as no window unless SDL_VIDEODRIVER asked for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !std::getenv("SDL_VIDEODRIVER")) {
        // No Window exists yet to do this in its destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (x11 && *x11)
            error = std::string("cannot reach the display DISPLAY=") + x11;
        else if (wayland && *wayland)
            error = std::string("cannot reach the display WAYLAND_DISPLAY=") + wayland;
        else
            error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);   // projected shadows darken each pixel once

    // From here on an early return destroys w, which frees whatever was opened and quits the
    // subsystems.
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // One window and context without multisampling first: that is all a software
    // rasteriser gets (it shades every sample: 4x cost llvmpipe two thirds of its frame
    // rate). A graphics card then gets a multisampled pair where its driver gives one.
    std::string failure;
    // Makes window and context together, because the sample count is part of the pixel format the
    // window is created with. On failure both handles are null again, so it can simply be called
    // once more.
    auto open = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                      settings.height, flags);
        if (!w->window_) {
            failure = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (!w->context_) {
            failure = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
            SDL_DestroyWindow(w->window_);
            w->window_ = nullptr;
            return false;
        }
        w->samples_ = samples;
        return true;
    };
    // The context goes before the window it was made for.
    auto close = [&] {
        SDL_GL_DeleteContext(w->context_);
        SDL_DestroyWindow(w->window_);
        w->context_ = nullptr;
        w->window_ = nullptr;
    };
    bool opened = open(0);
    // Creating the context also made it current, which SoftwareRasteriser needs to read the
    // renderer's name.
    if (opened && settings.samples > 0 && !SoftwareRasteriser()) {
        close();
        // With 4 samples asked for, the attempts run 0, 4 and, if 4 is refused, 0 again, so a
        // driver without multisampling still gets a window.
        opened = open(settings.samples) || open(0);
    }
    if (!opened) {
        // Holds the message of the last attempt that failed.
        error = failure;
        return nullptr;
    }
    w->fullscreen_ = settings.fullscreen;
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy gives the version as ten times the major plus the minor, so 3.3 is 33 and a result of
    // 21 is reported as 2.1. It asks the current context, hence the call above.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
        return nullptr;
    }
    // The game paces its own frames; under Xvfb this fails, which is harmless.
    SDL_GL_SetSwapInterval(0);
    return w;
}

// Goes by the renderer's name in the current context. Without a name the answer is false, so the
// driver counts as a graphics card.
bool Window::SoftwareRasteriser()
{
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("SWR") != std::string::npos;
}

Window::~Window()
{
    // Either handle may be null after a failed Open. The order matters: context, window, then the
    // subsystems both depend on.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// In window points, not pixels; on a high-density display drawableWidth can be larger.
int Window::width() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

// In real pixels, the measure for viewports and framebuffers.
int Window::drawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Pixels per point, taken from the widths alone: 2560 pixels over 1280 points gives 2. A width of
// zero gives 1, which avoids dividing by it.
float Window::pixelRatio() const
{
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    return points > 0 ? float(drawableWidth()) / float(points) : 1.0f;
}

void Window::SetFullscreen(bool on)
{
    // Besides saving work, this keeps a repeated switch to fullscreen from recording the screen's
    // size as the windowed one.
    if (on == fullscreen_) return;
    // Must be read before the switch. Open records no such size, so a window that starts in
    // fullscreen has none from here to go back to.
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
        // fullscreen_ stays as it was, so the same request can be tried again.
        return;
    }
    // Back from fullscreen the window takes the size it had before, not the screen's.
    if (!on && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    fullscreen_ = on;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Has no parent window and touches no member, so it can also report that Open failed. True means
// the box was shown.
bool Window::ShowMessage(const std::string& title, const std::string& text)
{
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

// Asks the library loaded at run time, which may differ from the headers compiled against.
std::string Window::LinkedSdlVersion()
{
    SDL_version v;
    SDL_GetVersion(&v);
    return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

std::string Window::sdlVersion() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return LinkedSdlVersion() + " (video driver " + (driver ? driver : "none") + ")";
}

std::string Window::glVersion() const
{
    // glGetString gives null on failure, for example with no current context; that part then reads
    // "?".
    auto text = [](GLenum what) {
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    return "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine
