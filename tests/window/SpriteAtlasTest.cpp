#include "engine/ui/draw/SpriteAtlas.h"

#include <imgui.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <functional>

#include "engine/render/gl/Screenshot.h"
#include "engine/ui/draw/ImGuiLayer.h"
#include "engine/ui/draw/SpritePainter.h"
#include "tests/window/WindowTestSupport.h"

using namespace engine;
using testing_support::PixelAt;
using testing_support::Rgb;

namespace {

constexpr int kWidth = 640, kHeight = 360;

// One frame over a grey floor with `paint` drawing into the interface's list.
Screenshot Frame(ImGuiLayer& imgui, const std::function<void(ImDrawList&)>& paint)
{
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.45f, 0.5f, 0.55f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    imgui.BeginFrame();
    paint(*imgui.background());
    imgui.EndFrame();
    return Screenshot::Capture(kWidth, kHeight);
}

struct Difference {
    int far = 0;       // pixels off by more than a fifth of the range in some channel
    int pixels = 0;
};

Difference Compare(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1)
{
    Difference d;
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
            const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            if (std::abs(p.r - q.r) > 50 || std::abs(p.g - q.g) > 50 || std::abs(p.b - q.b) > 50) ++d.far;
            ++d.pixels;
        }
    return d;
}

void Paint(ImDrawList& list, SpriteAtlas* atlas, const char* sprite, ImVec2 centre, float radius, float alpha)
{
    const std::array<Vec2, 4> q{Vec2(centre.x - radius, centre.y + radius), Vec2(centre.x - radius, centre.y - radius),
                                Vec2(centre.x + radius, centre.y - radius), Vec2(centre.x + radius, centre.y + radius)};
    SpritePainter::Paint(list, atlas, sprite, q, Vec4(1, 1, 1, alpha), 1, Image::FillMethod::Horizontal);
}

// An icon kept in the texture looks as it does drawn as shapes: the right way up, in its
// own colours (not darkened at its soft edges or where it fades), the frame it is drawn
// into the texture and the next (from it), at sizes between the texture's steps.
TEST(SpriteAtlas, AnIconFromTheTextureLooksAsItsShapesDo)
{
    auto window = testing_support::OpenTestWindow(kWidth, kHeight);
    ASSERT_TRUE(window);
    ImGuiLayer imgui(*window, "");
    SpriteAtlas atlas;
    struct Case {
        const char* sprite;
        float radius, alpha;
    };
    const Case cases[] = {{"badge saw", 13.3f, 1}, {"badge magnet", 31, 0.5f}, {"coin", 22.7f, 1}, {"settings", 40, 0.7f}, {"sound_off", 18, 1}};
    std::vector<SpriteAtlas::Stats> stats;
    const auto paintAll = [&](ImDrawList& list, SpriteAtlas* from) {
        float x = 60;
        for (const Case& c : cases) {
            Paint(list, from, c.sprite, ImVec2(x, 120), c.radius, c.alpha);
            x += c.radius * 2 + 40;
        }
        if (from) stats.push_back(from->Flush());
    };
    const Screenshot shapes = Frame(imgui, [&](ImDrawList& l) { paintAll(l, nullptr); });
    Frame(imgui, [&](ImDrawList& l) { paintAll(l, &atlas); });   // new: drawn as shapes
    const Screenshot first = Frame(imgui, [&](ImDrawList& l) { paintAll(l, &atlas); });
    const Screenshot next = Frame(imgui, [&](ImDrawList& l) { paintAll(l, &atlas); });
    const int n = int(std::size(cases));
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].live, n);
    EXPECT_EQ(stats[1].drawn, n);
    EXPECT_EQ(stats[2].cached, n);
    EXPECT_EQ(stats[2].drawn + stats[2].live, 0);
    float x = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const int x0 = int(x - c.radius * 1.3f), x1 = int(x + c.radius * 1.3f), y0 = int(120 - c.radius * 1.3f), y1 = int(120 + c.radius * 1.3f);
        for (const Screenshot* shot : {&first, &next}) {
            const Difference d = Compare(shapes, *shot, x0, y0, x1, y1);
            EXPECT_LT(d.far, d.pixels / 50) << (shot == &first ? "first frame" : "next frame");
        }
        x += c.radius * 2 + 40;
    }
}

// When the texture fills, the icons that do not fit are drawn as shapes, and the next frame
// fills it anew with what it shows; every frame looks the same meanwhile.
TEST(SpriteAtlas, AFullTextureStartsAgainWithoutAFrameGoingWrong)
{
    auto window = testing_support::OpenTestWindow(kWidth, kHeight);
    ASSERT_TRUE(window);
    ImGuiLayer imgui(*window, "");
    SpriteAtlas atlas;
    // 40 x 40 cells: a few hundred fit. Every two frames ask for 120 new ones off screen
    // (kept the second time), then for the same badges on screen.
    int frame = 0;
    std::vector<SpriteAtlas::Stats> seen;
    const auto paint = [&](ImDrawList& list, SpriteAtlas* from) {
        if (from) {
            for (int i = 0; i < 120; ++i) {
                const std::string sprite = "badge car " + std::to_string(frame / 2 * 120 + i);
                Paint(list, from, sprite.c_str(), ImVec2(-200, -200), 17, 1);
            }
        }
        Paint(list, from, "badge box", ImVec2(200, 180), 20, 1);
        Paint(list, from, "badge lift", ImVec2(300, 180), 24, 0.6f);
        if (from) seen.push_back(from->Flush());
    };
    const Screenshot shapes = Frame(imgui, [&](ImDrawList& l) { paint(l, nullptr); });
    for (frame = 0; frame < 14; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Screenshot shot = Frame(imgui, [&](ImDrawList& l) { paint(l, &atlas); });
        const Difference d = Compare(shapes, shot, 160, 140, 340, 220);
        EXPECT_LT(d.far, d.pixels / 50);
    }
    // The on-screen badges stay in the texture from the second frame on, until it is found
    // full: then it starts again, and a frame draws every icon it shows into it anew.
    bool refilled = false;
    for (size_t i = 2; i < seen.size(); ++i) refilled = refilled || (seen[i].cached >= 2 && seen[i].drawn == seen[i].cached);
    EXPECT_TRUE(refilled) << "the texture never filled, or never started again";
}

}  // namespace
