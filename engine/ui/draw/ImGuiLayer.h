#pragma once
#include <string>

union SDL_Event;
struct ImFont;
struct ImDrawList;

namespace engine {

class Window;

// Dear ImGui on the game's window: its context, its SDL2 and OpenGL3 backends and the
// game's font. The interface is drawn into its background list (under the pause and
// developer panels, which are ImGui windows). ImGui's own ini file goes to `iniPath`
// (the config folder), never the working folder; an empty path keeps none.
class ImGuiLayer {
public:
    ImGuiLayer(Window& window, const std::string& iniPath);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // True when a panel has the pointer or the keyboard, so the game must not see it.
    bool Handle(const SDL_Event& e);
    void BeginFrame();
    void EndFrame();

    ImFont* font() const { return font_; }
    ImDrawList* background() const;
    // The font file loaded, or empty when ImGui's own small font stands in.
    const std::string& fontPath() const { return fontPath_; }
    // Scales the panels (the pause and developer panels) with the interface.
    void SetPanelScale(float scale);

private:
    std::string iniPath_;   // ImGui keeps the pointer: it lives as long as the context
    ImFont* font_ = nullptr;
    std::string fontPath_;
    float panelScale_ = 1;
};

}  // namespace engine
