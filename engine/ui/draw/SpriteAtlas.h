#pragma once
#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/ColourTarget.h"

namespace engine {

// Keeps pictures the interface draws again and again in a texture of their own, so one
// that looks as it did in the frame before is one quad instead of the many triangles its
// shapes and letters make (a software rasteriser sets each up one by one and fills every
// layer again). A picture is kept from the second frame in a row that asks for it, so
// a counting figure or a growing bar is drawn as shapes until it settles.
// Icons are kept in sizes a twelfth of an octave apart and drawn a little smaller from
// the step above, so a sign that grows as the camera comes nearer is drawn again only
// every 6 %; panels and labels are kept at their size and shown texel for pixel. When the
// texture is full it is emptied and filled again with what the next frames show.
// Needs the OpenGL context of ImGui's renderer; without a framebuffer it draws live.
class SpriteAtlas {
public:
    // Draws an icon of `radius` centred at `centre` into `list`, its colours faded by `alpha`.
    using Drawing = std::function<void(ImDrawList& list, ImVec2 centre, float radius, float alpha)>;
    // Draws a picture with its top-left corner at `at`, `scale` times its size in points.
    using Picture = std::function<void(ImDrawList& list, ImVec2 at, float scale, float alpha)>;

    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Puts the icon `key` (what it shows: the same key must draw the same picture) at
    // `centre`, `radius` points, into `list`. `lo` and `hi` bound the drawing round its
    // centre, in radii. `alpha` fades the icon as a whole.
    void Draw(ImDrawList& list, const std::string& key, ImVec2 centre, float radius, ImVec2 lo, ImVec2 hi, float alpha,
              const Drawing& draw);
    // Puts the picture `key` with its top-left corner at `at`, covering `size` points and
    // reaching `marginLo` before that and `marginHi` past it, into `list`, texel for pixel
    // (the corner's place between pixels is kept to an eighth).
    void DrawAsIs(ImDrawList& list, const std::string& key, ImVec2 at, ImVec2 size, ImVec2 marginLo, ImVec2 marginHi, float alpha,
                  const Picture& draw);

    struct Stats {
        int cached = 0;   // pictures drawn as a quad from the texture
        int drawn = 0;    // of those, pictures drawn into it this frame
        int live = 0;     // pictures drawn as shapes (new, too small or too large to keep, or no room)
    };
    // Draws into the texture the pictures this frame kept; after the frame's last Draw and
    // before ImGui renders the frame. Returns the frame's figures.
    Stats Flush();

    static constexpr int kSize = 1024;   // the texture's side, in pixels

private:
    struct Cell {
        float x = 0, y = 0, w = 0, h = 0;   // in the texture, in ImGui's orientation (y down)
        ImVec2 origin;                      // the picture's centre or corner in the cell
        float scale = 1;                    // texels a radius (icons), a point (pictures)
    };
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    bool Ready();
    bool Allocate(int w, int h, Cell& cell);
    // The cell that holds `id`, made and drawn with `draw` (into the cell at `cell.origin`)
    // when this is the second frame in a row to ask; null to draw it live.
    const Cell* Find(const std::string& id, Cell cell, const std::function<void(ImDrawList&, const Cell&)>& draw);
    void Quad(ImDrawList& list, const Cell& cell, ImVec2 min, ImVec2 max, float alpha);

    ColourTarget picture_;
    bool failed_ = false;
    std::unordered_map<std::string, Cell> cells_;
    std::unordered_set<std::string> askedBefore_, askedNow_;   // pictures not kept yet
    std::vector<Shelf> shelves_;
    bool full_ = false, clear_ = true;
    std::unique_ptr<ImDrawList> pending_;   // this frame's new pictures, at their places in the texture
    Stats stats_;
};

}  // namespace engine
