#pragma once
#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Keeps the interface's drawn icons in a texture of their own, so an icon that looks as
// it did in an earlier frame is one quad instead of the hundreds of thin triangles its
// circles and outlines make (a software rasteriser sets each up one by one). Sizes are
// kept in steps of a twelfth of an octave and drawn scaled down to the size asked for, so
// a sign that grows as the camera comes nearer is drawn again only every 6 %. When the
// texture is full it is emptied and filled again with what the next frame shows.
// Needs the OpenGL context of ImGui's renderer; without a framebuffer it draws live.
class SpriteAtlas {
public:
    // Draws an icon of `radius` centred at `centre` into `list`, its colours faded by `alpha`.
    using Drawing = std::function<void(ImDrawList& list, ImVec2 centre, float radius, float alpha)>;

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Puts the icon `key` (what it shows: the same key must draw the same picture) at
    // `centre`, `radius` points, into `list`: from the texture when it is there, else
    // drawn there first. `lo` and `hi` bound the drawing round its centre, in radii.
    // `alpha` fades the icon as a whole.
    void Draw(ImDrawList& list, const std::string& key, ImVec2 centre, float radius, ImVec2 lo, ImVec2 hi, float alpha,
              const Drawing& draw);
    struct Stats {
        int cached = 0;   // icons drawn as a quad from the texture
        int drawn = 0;    // of those, icons drawn into the texture this frame
        int live = 0;     // icons drawn as shapes (no room, or too small or too large to keep)
    };
    // Draws into the texture the icons this frame asked for first; after the frame's last
    // Draw and before ImGui renders the frame. Returns the frame's figures.
    Stats Flush();

    static constexpr int kSize = 1024;   // the texture's side, in pixels

private:
    struct Cell {
        float x = 0, y = 0, w = 0, h = 0;   // in the texture, in ImGui's orientation (y down)
        ImVec2 centre;                      // the icon's centre in the cell
        float radius = 0;                   // the radius it was drawn at, in texture pixels
    };
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    bool Ready();
    bool Allocate(int w, int h, Cell& cell);

    unsigned texture_ = 0, framebuffer_ = 0;
    bool failed_ = false;
    std::unordered_map<std::string, Cell> cells_;
    std::vector<Shelf> shelves_;
    bool full_ = false, clear_ = true;
    std::unique_ptr<ImDrawList> pending_;   // this frame's new icons, at their places in the texture
    Stats stats_;
};

}  // namespace engine
