/*
 * Checks where rectangles end up on the screen, given their anchors, pivot, size, parents and
 * canvas. The screen starts at 1000×500 with y pointing up, and expected values are plain pixels.
 * Layout is read straight after each change, without stepping frames, so a rectangle has to follow
 * its inputs at once.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiScene.h"

using engine::Canvas;
using engine::Rect;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

namespace {

class RectLayout : public ui_test::UiScene {};

void ExpectRect(const Rect& r, Vec2 min, Vec2 max)
{
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST_F(RectLayout, ACanvasScalesWithTheScreenByWidthHeightOrBetween)
{
    Screen::SetSize(1600, 900);
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    auto& badge = MakeRect("Badge", {10, 0}, {100, 50});
    struct Case {
        float match, scale;
    };
    // Matching the width gives 1600 / 800 = 2 and matching the height 900 / 600 = 1.5. Halfway is
    // the geometric mean, √(2 · 1.5) = √3, not the average of 1.75.
    for (Case c : {Case{0, 2.0f}, Case{1, 1.5f}, Case{0.5f, std::sqrt(3.0f)}}) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
        // Offset and size both grow with the scale. At 2 the badge's centre is 800 + 20 = 820 and
        // its half size {100, 50}, so it spans x 720..920.
        Vec2 half = Vec2(50, 25) * c.scale, centre = Vec2(800 + 10 * c.scale, 450);
        ExpectRect(badge.ScreenRect(), centre - half, centre + half);
    }
}

TEST_F(RectLayout, AnchorsPinToCornersAndStretchAcrossAScreenResize)
{
    auto& corner = MakeRect("Money", {-10, -10}, {100, 40}, nullptr, Vec2(1));
    // Anchor and pivot both at the top right: that corner sits 10 px in from the screen's, at 1000
    // - 10 = 990, and the left edge is 990 - 100 = 890.
    corner.pivot = Vec2(1);
    // Between stretched anchors the size is relative to the parent: -20 leaves 10 px free on each
    // side, whatever the screen size.
    auto& bar = MakeRect("Bar", {0, 0}, {-20, -20}, nullptr, Vec2(0));
    bar.anchorMax = Vec2(1);
    ExpectRect(corner.ScreenRect(), {890, 450}, {990, 490});
    ExpectRect(bar.ScreenRect(), {10, 10}, {990, 490});

    Screen::SetSize(2000, 1000);
    ExpectRect(corner.ScreenRect(), {1890, 950}, {1990, 990});
    ExpectRect(bar.ScreenRect(), {10, 10}, {1990, 990});
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, -10));
}

TEST_F(RectLayout, TheTransformScalesAndMovesTheRectSoTweensWork)
{
    auto& panel = MakeRect("Panel", {0, 0}, {400, 200});
    auto& card = MakeRect("Card", {100, 0}, {100, 100}, &panel);
    ExpectRect(card.ScreenRect(), {550, 200}, {650, 300});

    panel.transform().SetLocalScale(0.5f);   // what a scale tween does
    ExpectRect(panel.ScreenRect(), {400, 200}, {600, 300});
    // The parent's scale halves the card's offset as well as its size: centre 500 + 50 = 550, half
    // width 25, so x 525..575.
    ExpectRect(card.ScreenRect(), {525, 225}, {575, 275});

    panel.transform().SetLocalScale(1.0f);
    card.transform().SetLocalPosition({-50, 20, 0});   // what a move tween does
    EXPECT_EQ(card.anchoredPosition(), Vec2(-50, 20));
    card.transform().SetPosition({100, 100, 0});       // screen-space world positions are pixels
    ExpectRect(card.ScreenRect(), {50, 50}, {150, 150});
}

TEST_F(RectLayout, AWorldSpaceCanvasIsAPanelInTheWorld)
{
    auto& label = scene().CreateObject("Label").AddComponent<Canvas>();
    label.renderMode = Canvas::RenderMode::WorldSpace;
    label.sizeDelta = {200, 100};
    label.transform().SetPosition({0, 2, 0});
    // At 0.01 the 200×100 canvas is 2×1 units. The fill's centre is 0.5 to the right of it, so it
    // spans x 0..1 and y 1.5..2.5.
    label.transform().SetLocalScale(0.01f);
    auto& fill = MakeRect("Fill", {50, 0}, {100, 100}, &label);
    auto corners = fill.WorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 1.5f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 2.5f, 1e-5f);

    EXPECT_FALSE(fill.ContainsScreenPoint({0, 0})) << "with no camera it takes no pointer";
    auto& eye = scene().CreateObject("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.pixelWidth = 1000;
    camera.pixelHeight = 500;
    // Level with the centre of the fill, at (0.5, 2), so the fill must appear in the middle of the
    // 1000×500 view.
    eye.transform().SetPosition({0.5f, 2, -10});
    Rect seen = fill.ScreenRect();
    EXPECT_NEAR(seen.center().x, 500, 1e-2f);
    EXPECT_NEAR(seen.center().y, 250, 1e-2f);
    EXPECT_GT(seen.size().x, 0);
    eye.transform().SetPosition({0.5f, 2, 10});
    EXPECT_FALSE(fill.ContainsScreenPoint({500, 250})) << "behind the camera";

    // The custom mapping takes over from the camera, which still has the panel behind it: x 0..1
    // becomes 500..600.
    label.worldToScreen = [](const Vec3& p) { return Vec2(500 + 100 * p.x, 100 * p.y); };
    ExpectRect(fill.ScreenRect(), {500, 150}, {600, 250});
}

}  // namespace
