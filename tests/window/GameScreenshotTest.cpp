#include <gtest/gtest.h>

#include "engine/loop/SceneCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/draw/ImGuiLayer.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/GameFixture.h"
#include "tests/window/WindowTestSupport.h"

using namespace engine;
using testing_support::PixelAt;
using testing_support::Rgb;

namespace {

class GameScreenshot : public testing_support::GameFixture {
protected:
    ~GameScreenshot() override { SceneCatalog::Clear(); }
};

// How many pixels of a box (x, y from the top left) pass a test.
template <class Test> int Count(const Screenshot& shot, int x0, int y0, int x1, int y1, Test test)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(PixelAt(shot, x, y)) ? 1 : 0;
    return n;
}

TEST_F(GameScreenshot, TheFactoryIsDrawnAroundThePlayerUnderItsInterface)
{
    auto window = testing_support::OpenTestWindow(1280, 720);
    ASSERT_TRUE(window);
    const int w = window->drawableWidth(), h = window->drawableHeight();
    Screen::SetSize(w, h);
    Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
    ASSERT_TRUE(SceneCatalog::Build("GameScene2", scene()));
    Step(4, 1.0 / 150);   // past the opening camera, back on the player

    SceneRenderer renderer;
    ImGuiLayer imgui(*window, "");
    CanvasPainter painter;
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    renderer.Render(*camera, w, h);
    imgui.BeginFrame();
    auto ui = painter.Paint(scene(), camera, *imgui.background(), imgui.font(), float(h), 1.0f / window->pixelRatio());
    imgui.EndFrame();
    Screenshot shot = Screenshot::Capture(w, h);

    EXPECT_GT(renderer.stats().instances, 20) << "the first area's stations are in view";
    EXPECT_GT(ui.labels, 3) << "money, hint and station signs";
    // The player stands in the middle of the view: the worker's orange is there.
    auto orange = [](Rgb p) { return p.r > 150 && p.g > 70 && p.g < 190 && p.b < 80; };
    EXPECT_GT(Count(shot, w / 2 - 80, h / 2 - 80, w / 2 + 80, h / 2 + 80, orange), 100);
    // Concrete floor (lit grey) fills most of the bottom left corner.
    auto concrete = [](Rgb p) { return std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 25 && p.r > 110 && p.r < 230; };
    EXPECT_GT(Count(shot, 0, h - 100, 200, h, concrete), 200 * 100 / 2);
    // The money label at the top centre: white figures on the floor.
    auto white = [](Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; };
    EXPECT_GT(Count(shot, w / 2 - 100, 0, w / 2 + 100, 70, white), 20);
    // The settings gear in the top right corner: its dark disc.
    auto dark = [](Rgb p) { return p.r < 90 && p.g < 100 && p.b < 110; };
    EXPECT_GT(Count(shot, w - 120, 0, w, 120, dark), 300);
}

}  // namespace
