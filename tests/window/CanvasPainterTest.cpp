/*
 * Checks the canvas painter against the layout, the pointer and its own earlier frames, by
 * painting into a real window and reading the pixels back. Objects are built in the fixture's
 * scene and a step follows, then the painter fills ImGui's background draw list between BeginFrame
 * and EndFrame. The screenshot is taken after EndFrame. Screen size and interface scale are shared
 * by the whole process, so they are set before the step that precedes painting.
 */
#include "engine/ui/draw/CanvasPainter.h"

#include <imgui.h>

#include <epoxy/gl.h>

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/ImGuiLayer.h"
#include "tests/support/SceneFixture.h"
#include "tests/window/WindowTestSupport.h"

using namespace engine;
using testing_support::PixelAt;
using testing_support::Rgb;

namespace {

class CanvasPainterTest : public testing_support::SceneFixture {
protected:
    // The interface scale is static and outlives the scene, so it goes back to 1 for whichever
    // test runs next.
    ~CanvasPainterTest() override { Canvas::SetUiScale(1); }
};

// The red pixels' bounds, in the game's screen pixels (origin bottom left).
Rect RedBounds(const Screenshot& shot)
{
    // Without a single red pixel the rectangle stays Nowhere, which fails the comparisons with the
    // button's own rectangle.
    Rect r = Rect::Nowhere();
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Rgb p = PixelAt(shot, x, y); p.r > 200 && p.g < 40 && p.b < 40) {
                // Screenshot rows count from the top while screen coordinates count from the
                // bottom: in a 600 pixel high shot, row 0 becomes y 599.
                Vec2 at(float(x), float(shot.height - 1 - y));
                r.min = glm::min(r.min, at);
                // The added 1 takes in the pixel's far edge, so a lone pixel at (5, 7) spans 5 to
                // 6 and 7 to 8.
                r.max = glm::max(r.max, at + Vec2(1));
            }
    return r;
}

TEST_F(CanvasPainterTest, AButtonIsDrawnWhereItTakesThePointerAtTwoSizesAndTwoScales)
{
    auto& canvas = scene().CreateObject("Canvas").AddComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    auto& o = scene().CreateObject("Corner", &canvas.gameObject());
    auto& rect = o.AddComponent<RectTransform>();
    // Both anchors on the parent's top right corner keep the button a fixed size and make it
    // follow that corner when the window's size changes.
    rect.anchorMin = rect.anchorMax = {1, 1};
    rect.sizeDelta = {160, 100};
    rect.SetAnchoredPosition({-200, -150});
    auto& image = o.AddComponent<Image>();
    image.color = {1, 0, 0, 1};
    int clicks = 0;
    o.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    struct Case {
        int width, height;
        float scale;
    };
    for (Case c : {Case{800, 600, 1}, Case{800, 600, 2}, Case{1280, 720, 1}, Case{1280, 720, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale));
        auto window = testing_support::OpenTestWindow(c.width, c.height);
        ASSERT_TRUE(window);
        const int w = window->drawableWidth(), h = window->drawableHeight();
        // The drawable size can exceed the window size asked for on a dense display. Layout,
        // viewport and screenshot all use the drawable size, so their pixels can be compared
        // directly.
        Screen::SetSize(w, h);
        Canvas::SetUiScale(c.scale);
        StepFrames(1);
        {
            ImGuiLayer imgui(*window, "");
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            imgui.BeginFrame();
            CanvasPainter painter;
            // The last argument scales drawable pixels to window units: at a pixel ratio of 2 it
            // is 0.5.
            auto stats = painter.Paint(scene(), nullptr, *imgui.background(), imgui.font(), float(h), 1.0f / window->pixelRatio());
            EXPECT_EQ(stats.images, 1);
            imgui.EndFrame();
        }
        Screenshot shot = Screenshot::Capture(w, h);
        Rect drawn = RedBounds(shot);
        Rect hit = rect.ScreenRect();
        EXPECT_NEAR(drawn.min.x, hit.min.x, 2);
        EXPECT_NEAR(drawn.min.y, hit.min.y, 2);
        EXPECT_NEAR(drawn.max.x, hit.max.x, 2);
        EXPECT_NEAR(drawn.max.y, hit.max.y, 2);
        // The 160 by 100 button keeps its ratio of 1.6 at whatever size and scale it is shown.
        EXPECT_NEAR(hit.size().x / hit.size().y, 1.6f, 0.02f);

        // A click just inside each drawn corner presses it; one just outside does not.
        const int before = clicks;
        // Drawn and hit edges may differ by up to 2 pixels, so 3 inside still lands on the button,
        // and the 4 outside used below still misses it.
        for (Vec2 at : {drawn.min + Vec2(3), drawn.max - Vec2(3)}) {
            Input::InjectMousePosition(at);
            Input::InjectMouseButton(0, true);
            // Press and release each get a step of their own, so the button sees the pointer go
            // down in one frame and up in a later one.
            StepFrames(1);
            Input::InjectMouseButton(0, false);
            StepFrames(1);
        }
        EXPECT_EQ(clicks, before + 2);
        Input::InjectMousePosition(drawn.min - Vec2(4));
        Input::InjectMouseButton(0, true);
        StepFrames(1);
        Input::InjectMouseButton(0, false);
        StepFrames(1);
        // The count still stands at the two inside clicks: the miss adds none.
        EXPECT_EQ(clicks, before + 2);
    }
}

// The layout measures with the window's own font: a label laid out to fit its box is
// drawn no wider than measured.
TEST_F(CanvasPainterTest, TheLayoutMeasuresTextAsTheWindowsFontDrawsIt)
{
    auto window = testing_support::OpenTestWindow(320, 240);
    ASSERT_TRUE(window);
    ImGuiLayer imgui(*window, "");
    ASSERT_FALSE(imgui.fontPath().empty());
    EXPECT_EQ(imgui.fontPath(), Font::Interface().path());
    imgui.BeginFrame();   // the font's glyphs are made for the first frame
    for (const char* text : {"METAL CAR MACHINE", "LVL 2", "Fill your magnet at the paint pile", "1234567", "FULL! LOST"})
        for (float size : {14.0f, 28.0f, 64.0f}) {
            // A limit of 1e9 and a wrap width of 0 give the width of the whole text on one line.
            const float drawn = imgui.font()->CalcTextSizeA(size, 1e9f, 0, text).x;
            // The tolerance is one percent of the drawn width, so a 200 pixel line may be off by
            // 2.
            EXPECT_NEAR(Font::Interface().LineWidth(text, size), drawn, 0.01f * drawn) << text << " at " << size;
        }
    imgui.EndFrame();
}

// Panels and labels the painter keeps as pictures from their second frame on look as they
// did drawn as shapes, at a place between pixels too.
TEST_F(CanvasPainterTest, APanelAndItsLabelKeptAsPicturesLookAsTheyDidDrawn)
{
    auto& canvas = scene().CreateObject("Canvas").AddComponent<Canvas>();
    auto& o = scene().CreateObject("Panel", &canvas.gameObject());
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    // Fractional size and position put the edges between pixels, where a picture copied at a
    // rounded place would look different.
    rect.sizeDelta = {301.4f, 83.3f};
    rect.SetAnchoredPosition({10.37f, -20.6f});
    o.AddComponent<Image>().color = {0.2f, 0.3f, 0.6f, 0.8f};
    auto& labelObject = scene().CreateObject("Label", &o);
    auto& labelRect = labelObject.AddComponent<RectTransform>();
    auto& label = labelObject.AddComponent<Text>();
    // Anchors on opposite corners tie the label to the panel's box instead of to one point.
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    label.text = "Keep it up";
    label.fontSize = 31;
    label.color = {1, 0.8f, 0.2f, 0.9f};
    auto window = testing_support::OpenTestWindow(640, 360);
    ASSERT_TRUE(window);
    const int w = window->drawableWidth(), h = window->drawableHeight();
    Screen::SetSize(w, h);
    // The scene is stepped just this once, so the three frames below paint the same content and
    // differ only in how the painter draws it.
    StepFrames(1);
    ImGuiLayer imgui(*window, "");
    // One painter serves all three frames, because the pictures it keeps must last from one Paint
    // to the next.
    CanvasPainter painter;
    std::vector<Screenshot> shots;
    std::vector<CanvasPainter::Stats> stats;
    for (int frame = 0; frame < 3; ++frame) {
        glViewport(0, 0, w, h);
        // Panel and label are partly transparent, so this grey shows through them and a picture
        // blended differently from the shapes would change colour.
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        imgui.BeginFrame();
        stats.push_back(painter.Paint(scene(), nullptr, *imgui.background(), imgui.font(), float(h), 1.0f / window->pixelRatio()));
        imgui.EndFrame();
        shots.push_back(Screenshot::Capture(w, h));
    }
    EXPECT_EQ(stats[0].fromAtlas, 0);
    // By the third frame both the panel and the label come from kept pictures, and none has to be
    // made anew. The second frame is left out of the checks as the one in between.
    EXPECT_EQ(stats[2].fromAtlas, 2);
    EXPECT_EQ(stats[2].drawnIntoAtlas, 0);
    int far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = PixelAt(shots[0], x, y), b = PixelAt(shots[2], x, y);
            // The largest difference of the three channels decides: (100, 100, 100) against (130,
            // 145, 100) gives 45 and counts as far off.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            far += d > 40;
        }
    // A few pixels may differ strongly, as on the edges of letters. At 640 by 360 that is fewer
    // than 30 of 230400.
    EXPECT_LT(far, 30);
}

}  // namespace
