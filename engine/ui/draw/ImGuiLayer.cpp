#include "engine/ui/draw/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/draw/OutlineFont.h"
#include "engine/ui/draw/UiStyle.h"
#include "engine/window/Window.h"

namespace engine {

namespace {
constexpr float kFontPixels = 40.0f;   // rasterised large once; labels scale it down
}  // namespace

ImGuiLayer::ImGuiLayer(Window& window, const std::string& iniPath) : iniPath_(iniPath)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = iniPath_.empty() ? nullptr : iniPath_.c_str();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 8;
    ImGui::GetStyle().FrameRounding = 5;

    // The interface's font, the one its text is laid out in, and its outlines: the same
    // face again, a texel a pixel, each glyph grown by the rim.
    const float rim = kFontPixels * UiStyle::kOutlineWidth;
    OutlineFont::MakeRoom(*io.Fonts, rim);
    if (const std::string& path = Font::Interface().path(); !path.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        font_ = io.Fonts->AddFontFromFileTTF(path.c_str(), kFontPixels, &config);
        if (font_) {
            fontPath_ = path;
            ImFontConfig rimmed;
            rimmed.OversampleH = 1;
            ImFont* outline = io.Fonts->AddFontFromFileTTF(path.c_str(), kFontPixels, &rimmed);
            if (outline && OutlineFont::Bake(*io.Fonts, *outline, rim))
                UiStyle::UseOutlineFont(font_, outline);
            else
                Log::Info("interface: the font's outline could not be baked; labels are outlined with copies");
        }
    }
    if (!font_) {
        Log::Error("interface: no DejaVu Sans font found (install fonts-dejavu-core); using a small built-in font");
        font_ = io.Fonts->AddFontDefault();
    }
    io.FontDefault = font_;
    io.FontGlobalScale = 18.0f / (fontPath_.empty() ? 13.0f : kFontPixels);
    ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer()
{
    UiStyle::UseOutlineFont(nullptr, nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::Handle(const SDL_Event& e)
{
    // The keys work as on the game's own buttons, as the panels' hint says: Enter chooses
    // what the keys focused, as Space (ImGui's own key for it) and a gamepad's A do, and
    // Tab / Shift+Tab step down and up as the arrows do. (To ImGui, Enter would type into a
    // slider and Tab would hop between the sliders alone, typing into each.)
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    const SDL_Scancode code = key ? e.key.keysym.scancode : SDL_SCANCODE_UNKNOWN;
    const auto as = [&e](SDL_Scancode other) {
        SDL_Event mapped = e;
        mapped.key.keysym.scancode = other;
        mapped.key.keysym.sym = SDL_GetKeyFromScancode(other);
        ImGui_ImplSDL2_ProcessEvent(&mapped);
    };
    if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && !(e.key.keysym.mod & KMOD_ALT)) {
        as(SDL_SCANCODE_SPACE);
    } else if (code == SDL_SCANCODE_TAB && e.type == SDL_KEYDOWN) {
        as((e.key.keysym.mod & KMOD_SHIFT) ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN);
    } else if (code == SDL_SCANCODE_TAB) {
        // Shift may have gone up first: let go of both.
        as(SDL_SCANCODE_UP);
        as(SDL_SCANCODE_DOWN);
    } else {
        ImGui_ImplSDL2_ProcessEvent(&e);
    }
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return io.WantCaptureKeyboard || io.NavActive;
    default: return false;
    }
}

void ImGuiLayer::SetPanelScale(float scale)
{
    panelScale_ = scale > 0 ? scale : 1;
    ImGui::GetIO().FontGlobalScale = panelScale_ * 18.0f / (fontPath_.empty() ? 13.0f : kFontPixels);
}

void ImGuiLayer::BeginFrame()
{
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame()
{
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImDrawList* ImGuiLayer::background() const { return ImGui::GetBackgroundDrawList(); }

}  // namespace engine
