/*
 * Keeps a depth texture in a framebuffer of its own and works out the sun's matrix for drawing
 * into it and looking it up. Fit gathers points around what the camera sees, measures them in the
 * sun's view and wraps an orthographic box round them. BeginDepthPass then makes the map the
 * render target, so a frame's Fit belongs before the pass that draws with its matrix.
 */
#include "engine/render/gl/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"

namespace engine {

ShadowMap::ShadowMap(int size) : size_(size)
{
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler with linear filtering: each lookup is already a 2x2 blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are both switched off; some
    // drivers call the framebuffer incomplete otherwise.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("renderer: the driver gives no depth framebuffer for shadows; drawing without them");
        glDeleteFramebuffers(1, &framebuffer_);
        // Zero makes ok() false and tells the destructor there is no framebuffer left to delete;
        // the texture stays and is still freed there.
        framebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::SetFiltered(bool filtered)
{
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Fit(const Mat4& cameraViewProjection, const Vec3& eye, const Vec3& towardsSun, float reach, float tallest)
{
    // Where the view's corner rays meet the floor (or give out at `reach`), and the near corners.
    const Mat4 inverse = glm::inverse(cameraViewProjection);
    // Four view corners give three points each: the near corner, where its ray ends, and that end
    // raised by `tallest`.
    Vec3 points[12];
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            Vec4 nearPoint = inverse * Vec4(x, y, -1, 1), farPoint = inverse * Vec4(x, y, 1, 1);
            const Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
            Vec3 along = glm::normalize(b - a);
            float t = reach;
            // The floor is y = 0. From a height of 10 with along.y at -0.5 the ray lands after 20
            // units; level or rising rays never land and keep `reach`.
            if (along.y < -1e-4f) t = std::min(t, (a.y - 0.0f) / -along.y);
            points[n++] = a;
            points[n++] = a + along * std::max(t, 0.0f);
            points[n++] = a + along * std::max(t, 0.0f) + Vec3(0, tallest, 0);
        }

    // lookAt needs an up vector that isn't parallel to the view direction, so a sun almost
    // overhead takes z instead.
    const Vec3 up = std::fabs(towardsSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 sunView = glm::lookAt(eye + towardsSun * 100.0f, eye, up);
    Vec3 lo(FLT_MAX), hi(-FLT_MAX);
    for (int i = 0; i < n; ++i) {
        const Vec3 p = Vec3(sunView * Vec4(points[i], 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Whole texels: the box slides in steps the map can show without crawling edges.
    const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / float(size_);
    // The longer side sets the texel and both sides take that length: 40 by 20 on a 2000-texel map
    // gives texels of 0.02 and a 40 by 40 box. A box with no extent is left alone, as dividing by
    // its texel would be dividing by zero.
    if (texel > 0) {
        const float side = texel * float(size_);
        lo.x = std::floor(lo.x / texel) * texel;
        lo.y = std::floor(lo.y / texel) * texel;
        hi.x = lo.x + side;
        hi.y = lo.y + side;
    }
    // Looking down -z from the sun: casters up to `tallest` above the view's floor stand nearer.
    const float nearZ = -hi.z - tallest - 20.0f, farZ = -lo.z + 5.0f;
    sunViewProjection_ = glm::ortho(lo.x, hi.x, lo.y, hi.y, nearZ, farZ) * sunView;
}

// The viewport stays at the map's size afterwards, so the caller has to set its own again. The
// clear only works while depth writes are on.
void ShadowMap::BeginDepthPass() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
