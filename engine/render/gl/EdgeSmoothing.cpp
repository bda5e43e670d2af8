#include "engine/render/gl/EdgeSmoothing.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

namespace {
// One triangle that covers the screen, its corners made from their number.
const char* const kFilterVertex = R"(#version 330 core
out vec2 vUv;
void main()
{
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Brightness of the pixel and round its four corners tells an edge from a flat area
// (flat areas and gentle gradients are copied as they are). Along an edge the brightness
// changes least: the pixel is blended with two, then four, reads along that direction,
// the wider blend kept unless it overshoots the brightness around the pixel (which means
// it reached across into another surface).
const char* const kFilterFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main()
{
    vec3 centre = texture(uScene, vUv).rgb;
    // Each corner read midway between four pixels: the filtered read is their mean.
    vec2 h = 0.5 * uTexel;
    float nw = Luma(texture(uScene, vUv + vec2(-h.x, h.y)).rgb);
    float ne = Luma(texture(uScene, vUv + h).rgb);
    float sw = Luma(texture(uScene, vUv - h).rgb);
    float se = Luma(texture(uScene, vUv + vec2(h.x, -h.y)).rgb);
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -8.0, 8.0) * uTexel;
    vec3 close = 0.5 * (texture(uScene, vUv - along / 6.0).rgb + texture(uScene, vUv + along / 6.0).rgb);
    vec3 wide = 0.5 * close + 0.25 * (texture(uScene, vUv - along * 0.5).rgb + texture(uScene, vUv + along * 0.5).rgb);
    float w = Luma(wide);
    fragColor = vec4(w < lo || w > hi ? close : wide, 1.0);
}
)";
}  // namespace

EdgeSmoothing::EdgeSmoothing() : filter_(std::make_unique<GlProgram>(kFilterVertex, kFilterFragment, "edge smoothing"))
{
    glGenVertexArrays(1, &emptyVertices_);
}

EdgeSmoothing::~EdgeSmoothing() { glDeleteVertexArrays(1, &emptyVertices_); }

bool EdgeSmoothing::Prepare(int width, int height)
{
    if (!filter_->ok() || width < 1 || height < 1) return false;
    if (picture_.framebuffer() && width == width_ && height == height_) return true;
    width_ = height_ = 0;
    if (!picture_.Make(width, height, true)) {
        Log::Error("renderer: the driver gives no framebuffer to smooth edges in; drawing without smoothing");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void EdgeSmoothing::Finish(unsigned target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    filter_->Use();
    filter_->Set("uScene", 0);
    filter_->Set("uTexel", Vec2(1.0f / float(width_), 1.0f / float(height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_.texture());
    glBindVertexArray(emptyVertices_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
