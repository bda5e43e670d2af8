/*
 * Turns a request for an icon or picture into one textured quad where it can, and into live shapes
 * otherwise. Draw and DrawAsIs work out a cell's size and key; Find looks the key up, or reserves
 * a place through Allocate and records the shapes in pending_; Quad adds the textured quad to the
 * caller's list. The texture itself changes only in Flush, so quads for new cells depend on Flush
 * running before the frame is rendered. Flush also moves the record of requests on by one frame.
 */
#include "engine/ui/draw/SpriteAtlas.h"

#include <epoxy/gl.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kGap = 2;                // texels between cells, so filtering never reads a neighbour
constexpr float kStepsPerOctave = 12;  // sizes kept: a step is 6 % larger than the last
constexpr float kSmallest = 3, kLargest = 200;   // radii in pixels kept in the texture

// The texture holds premultiplied colour (ImGui's blending into an empty target makes it so).
void PremultipliedBlend(const ImDrawList*, const ImDrawCmd*) { glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

float PixelsPerPoint()
{
    const float scale = ImGui::GetIO().DisplayFramebufferScale.x;
    // DrawAsIs divides by this, so a scale not set yet counts as 1.
    return scale > 0 ? scale : 1.0f;
}
}  // namespace

bool SpriteAtlas::Ready()
{
    // A failure is remembered, so the texture is tried for and the error logged just once.
    if (picture_.framebuffer() || failed_) return !failed_;
    failed_ = !picture_.Make(kSize, kSize, false);
    if (failed_) Log::Error("interface: the driver gives no framebuffer for the icon texture; icons are drawn as shapes");
    return !failed_;
}

bool SpriteAtlas::Allocate(int w, int h, Cell& cell)
{
    w += kGap;
    h += kGap;
    if (w > kSize || h > kSize) return false;
    // The lowest shelf it fits on without wasting much of the shelf's height, else a new one.
    Shelf* best = nullptr;
    // A cell 40 high with its gap accepts shelves from 40 to 54 high, and the lowest of them wins.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 4 + 4 && s.x + w <= kSize && (!best || s.height < best->height)) best = &s;
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + h > kSize) return false;
        best = &shelves_.emplace_back(Shelf{top, h, 0});
    }
    cell.x = float(best->x);
    cell.y = float(best->y);
    best->x += w;
    return true;
}

const SpriteAtlas::Cell* SpriteAtlas::Find(const std::string& id, Cell cell, const std::function<void(ImDrawList&, const Cell&)>& draw)
{
    if (auto found = cells_.find(id); found != cells_.end()) return &found->second;
    // Looks at the previous frame's requests alone, so asking twice within one frame doesn't count
    // as a second frame.
    const bool again = askedBefore_.count(id) > 0;
    askedNow_.insert(id);
    if (!again) return nullptr;
    // Once one cell finds no room, smaller ones aren't tried either until Flush has emptied the
    // shelves.
    if (full_ || !Allocate(int(cell.w), int(cell.h), cell)) {
        full_ = true;   // emptied at this frame's end; meanwhile drawn as shapes
        return nullptr;
    }
    if (!pending_) {
        pending_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        pending_->_ResetForNewFrame();
        // Plain shapes sample the font texture too, for its white texel, so it has to be bound
        // before anything is recorded.
        pending_->PushTextureID(ImGui::GetIO().Fonts->TexID);
        pending_->PushClipRect(ImVec2(0, 0), ImVec2(float(kSize), float(kSize)));
    }
    draw(*pending_, cell);
    ++stats_.drawn;
    // References into an unordered_map survive later insertions, so the pointer holds until Flush
    // clears the cells.
    return &cells_.emplace(id, cell).first->second;
}

void SpriteAtlas::Quad(ImDrawList& list, const Cell& cell, ImVec2 min, ImVec2 max, float alpha)
{
    // Drawn into the texture from ImGui's top-left space, so the texture's rows run bottom up.
    const float k = 1.0f / float(kSize);
    // A cell at y 256 and 128 high runs from v 0.75 down to 0.625.
    const ImVec2 uv0(cell.x * k, 1 - cell.y * k), uv1((cell.x + cell.w) * k, 1 - (cell.y + cell.h) * k);
    // With premultiplied colour a fade has to scale all four channels, so the tint is alpha in
    // each.
    const int a = std::clamp(int(alpha * 255 + 0.5f), 0, 255);
    list.AddCallback(PremultipliedBlend, nullptr);
    list.AddImage((ImTextureID)(intptr_t)picture_.texture(), min, max, uv0, uv1, IM_COL32(a, a, a, a));
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    ++stats_.cached;
}

void SpriteAtlas::Draw(ImDrawList& list, const std::string& key, ImVec2 centre, float radius, ImVec2 lo, ImVec2 hi, float alpha,
                       const Drawing& draw)
{
    if (alpha <= 0) return;
    const float pixels = radius * PixelsPerPoint();
    if (pixels < kSmallest || pixels > kLargest || !Ready()) {
        draw(list, centre, radius, alpha);
        ++stats_.live;
        return;
    }
    // Kept at the next step up and drawn a little smaller: never blown up.
    const float step = std::exp2(std::ceil(std::log2(pixels) * kStepsPerOctave) / kStepsPerOctave);
    Cell cell;
    cell.scale = step;   // texels a radius
    // A texel round the drawing for its soft edge.
    cell.origin = ImVec2(std::ceil(-lo.x * step) + 1, std::ceil(-lo.y * step) + 1);
    cell.w = cell.origin.x + std::ceil(hi.x * step) + 1;
    cell.h = cell.origin.y + std::ceil(hi.y * step) + 1;
    const Cell* kept = Find(key + '@' + std::to_string(int(std::lround(step * 16))), cell,
                            [&](ImDrawList& l, const Cell& c) { draw(l, ImVec2(c.x + c.origin.x, c.y + c.origin.y), step, 1.0f); });
    if (!kept) {
        draw(list, centre, radius, alpha);
        ++stats_.live;
        return;
    }
    const float s = radius / kept->scale;   // points a texel
    const ImVec2 min(centre.x - kept->origin.x * s, centre.y - kept->origin.y * s);
    Quad(list, *kept, min, ImVec2(min.x + kept->w * s, min.y + kept->h * s), alpha);
}

void SpriteAtlas::DrawAsIs(ImDrawList& list, const std::string& key, ImVec2 at, ImVec2 size, ImVec2 marginLo, ImVec2 marginHi,
                           float alpha, const Picture& draw)
{
    if (alpha <= 0) return;
    const float ppp = PixelsPerPoint();
    // Whole texels for the cell, the corner's place between pixels in eighths (in the key).
    const float x = at.x * ppp, y = at.y * ppp;
    float wholeX = std::floor(x), wholeY = std::floor(y);
    // A corner at 10.3 pixels keeps 2/8; one at 10.97 rounds to 8/8 and is carried to pixel 11
    // with no fraction.
    float fracX = std::round((x - wholeX) * 8) / 8, fracY = std::round((y - wholeY) * 8) / 8;
    if (fracX >= 1) wholeX += 1, fracX = 0;
    if (fracY >= 1) wholeY += 1, fracY = 0;
    Cell cell;
    cell.scale = ppp;
    cell.origin = ImVec2(std::ceil(marginLo.x * ppp) + fracX, std::ceil(marginLo.y * ppp) + fracY);
    cell.w = std::ceil(marginLo.x * ppp) + std::ceil((size.x + marginHi.x) * ppp + fracX) + 1;
    cell.h = std::ceil(marginLo.y * ppp) + std::ceil((size.y + marginHi.y) * ppp + fracY) + 1;
    // Pictures over 512 texels wide or 256 high stay live, so that a few large panels can't use up
    // the texture.
    if (cell.w > kSize / 2 || cell.h > kSize / 4 || !Ready()) {
        draw(list, at, 1, alpha);
        ++stats_.live;
        return;
    }
    char where[48];
    std::snprintf(where, sizeof where, "@%d,%d/%d,%d", int(cell.w), int(cell.h), int(fracX * 8), int(fracY * 8));
    const Cell* kept = Find(key + where, cell, [&](ImDrawList& l, const Cell& c) { draw(l, ImVec2(c.x + c.origin.x, c.y + c.origin.y), ppp, 1.0f); });
    if (!kept) {
        draw(list, at, 1, alpha);
        ++stats_.live;
        return;
    }
    // Taking off the whole margin without the fraction puts the quad on a pixel boundary, which
    // keeps texels and pixels one to one.
    const ImVec2 min((wholeX - std::floor(kept->origin.x)) / ppp, (wholeY - std::floor(kept->origin.y)) / ppp);
    Quad(list, *kept, min, ImVec2(min.x + kept->w / ppp, min.y + kept->h / ppp), alpha);
}

SpriteAtlas::Stats SpriteAtlas::Flush()
{
    if (picture_.framebuffer() && (pending_ || clear_)) {
        GLint before = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &before);
        glBindFramebuffer(GL_FRAMEBUFFER, picture_.framebuffer());
        if (clear_) {
            GLfloat colour[4];
            glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
            // A scissor left on would confine the clear to its rectangle. It and the clear colour
            // are put back afterwards.
            const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(colour[0], colour[1], colour[2], colour[3]);
            if (scissor) glEnable(GL_SCISSOR_TEST);
            clear_ = false;
        }
        if (pending_) {
            ImDrawList* lists[] = {pending_.get()};
            ImDrawData data;
            data.Valid = true;
            data.CmdListsCount = 1;
            data.CmdLists = lists;
            data.TotalVtxCount = pending_->VtxBuffer.Size;
            data.TotalIdxCount = pending_->IdxBuffer.Size;
            data.DisplayPos = ImVec2(0, 0);
            data.DisplaySize = ImVec2(float(kSize), float(kSize));
            // At scale 1 over a display the texture's size, one unit in pending_ is one texel.
            data.FramebufferScale = ImVec2(1, 1);
            ImGui_ImplOpenGL3_RenderDrawData(&data);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(before));
    }
    pending_.reset();
    // This frame's misses become the earlier requests for the next one; an id that skips a frame
    // starts over.
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    if (full_) {
        // This frame's quads still read the texture as it is; the next frame starts it anew.
        cells_.clear();
        shelves_.clear();
        full_ = false;
        clear_ = true;
    }
    const Stats frame = stats_;
    stats_ = {};
    return frame;
}

}  // namespace engine
