#include "engine/ui/draw/SpriteAtlas.h"

#include <epoxy/gl.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kGap = 2;                // texels between cells, so filtering never reads a neighbour
constexpr float kStepsPerOctave = 12;  // sizes kept: a step is 6 % larger than the last
constexpr float kSmallest = 3, kLargest = 200;   // radii in pixels kept in the texture

// The texture holds premultiplied colour (ImGui's blending into an empty target makes it so).
void PremultipliedBlend(const ImDrawList*, const ImDrawCmd*) { glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }
}  // namespace

SpriteAtlas::~SpriteAtlas()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SpriteAtlas::Ready()
{
    if (texture_ || failed_) return !failed_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint before = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &before);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(before));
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

void SpriteAtlas::Draw(ImDrawList& list, const std::string& key, ImVec2 centre, float radius, ImVec2 lo, ImVec2 hi, float alpha,
                       const Drawing& draw)
{
    const float pixelsPerPoint = ImGui::GetIO().DisplayFramebufferScale.x > 0 ? ImGui::GetIO().DisplayFramebufferScale.x : 1.0f;
    const float pixels = radius * pixelsPerPoint;
    if (pixels < kSmallest || pixels > kLargest || alpha <= 0 || !Ready()) {
        if (alpha > 0) draw(list, centre, radius, alpha);
        ++stats_.live;
        return;
    }
    // Kept at the next step up and drawn a little smaller: never blown up.
    const float step = std::exp2(std::ceil(std::log2(pixels) * kStepsPerOctave) / kStepsPerOctave);
    const std::string id = key + '@' + std::to_string(int(std::lround(step * 16)));
    auto found = cells_.find(id);
    if (found == cells_.end()) {
        Cell cell;
        cell.radius = step;
        // A texel round the drawing for its soft edge.
        cell.centre = ImVec2(std::ceil(-lo.x * step) + 1, std::ceil(-lo.y * step) + 1);
        cell.w = cell.centre.x + std::ceil(hi.x * step) + 1;
        cell.h = cell.centre.y + std::ceil(hi.y * step) + 1;
        if (full_ || !Allocate(int(cell.w), int(cell.h), cell)) {
            full_ = true;   // emptied at this frame's end; meanwhile drawn as shapes
            draw(list, centre, radius, alpha);
            ++stats_.live;
            return;
        }
        if (!pending_) {
            pending_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
            pending_->_ResetForNewFrame();
            pending_->PushTextureID(ImGui::GetIO().Fonts->TexID);
            pending_->PushClipRect(ImVec2(0, 0), ImVec2(float(kSize), float(kSize)));
        }
        draw(*pending_, ImVec2(cell.x + cell.centre.x, cell.y + cell.centre.y), step, 1.0f);
        found = cells_.emplace(id, cell).first;
        ++stats_.drawn;
    }
    ++stats_.cached;
    const Cell& cell = found->second;
    const float scale = radius / cell.radius;   // points a texel
    const ImVec2 min(centre.x - cell.centre.x * scale, centre.y - cell.centre.y * scale);
    const ImVec2 max(min.x + cell.w * scale, min.y + cell.h * scale);
    // Drawn into the texture from ImGui's top-left space, so the texture's rows run bottom up.
    const float k = 1.0f / float(kSize);
    const ImVec2 uv0(cell.x * k, 1 - cell.y * k), uv1((cell.x + cell.w) * k, 1 - (cell.y + cell.h) * k);
    const int a = std::clamp(int(alpha * 255 + 0.5f), 0, 255);
    list.AddCallback(PremultipliedBlend, nullptr);
    list.AddImage((ImTextureID)(intptr_t)texture_, min, max, uv0, uv1, IM_COL32(a, a, a, a));
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

SpriteAtlas::Stats SpriteAtlas::Flush()
{
    if (framebuffer_ && (pending_ || clear_)) {
        GLint before = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &before);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        if (clear_) {
            GLfloat colour[4];
            glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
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
            data.FramebufferScale = ImVec2(1, 1);
            ImGui_ImplOpenGL3_RenderDrawData(&data);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(before));
    }
    pending_.reset();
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
