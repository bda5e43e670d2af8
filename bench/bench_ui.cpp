// Cost of routing the pointer: a tap hit-tested against an interface in a scene
// crowded with world objects, and a frame while a finger drags the joystick.
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/time/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Vec2;

engine::RectTransform& Rect(engine::Scene& s, engine::GameObject& parent, Vec2 at, Vec2 size)
{
    // Each call makes a new child object, so every rectangle built here also carries an Image, and
    // a caller hangs further components on it through the returned reference.
    auto& r = s.CreateObject("ui", &parent).AddComponent<engine::RectTransform>();
    r.sizeDelta = size;
    r.SetAnchoredPosition(at);
    r.gameObject().AddComponent<engine::Image>();
    return r;
}

// `worldObjects` scene objects in small trees, a joystick over the whole screen and
// 60 buttons on top of it.
engine::FloatingJoystick& BuildScene(engine::Application& app, int worldObjects)
{
    engine::Scene& s = app.scene();
    engine::Screen::SetSize(1080, 1920);
    // Each pass makes one root and three children, hence the step of 4: an argument of 4000 gives
    // 1000 trees. A count that is not a multiple of four rounds up to a whole tree, so 4001 would
    // make 4004 objects.
    for (int i = 0; i < worldObjects; i += 4) {
        auto& root = s.CreateObject("pile");
        for (int k = 0; k < 3; ++k) s.CreateObject("piece", &root);
    }
    engine::Scene::BuildScope build(s);
    auto& canvas = s.CreateObject("Canvas").AddComponent<engine::Canvas>();
    auto& area = s.CreateObject("Joystick", &canvas.gameObject()).AddComponent<engine::RectTransform>();
    // Anchors on the parent's opposite corners with no extra size stretch the area over its whole
    // parent.
    area.anchorMin = Vec2(0);
    area.anchorMax = Vec2(1);
    area.sizeDelta = Vec2(0);
    auto& stick = area.gameObject().AddComponent<engine::FloatingJoystick>();
    stick.background = &Rect(s, area.gameObject(), {0, 0}, {300, 300});
    // The handle is a child of the background, so its position is relative to it.
    stick.handle = &Rect(s, stick.background->gameObject(), {0, 0}, {120, 120});
    for (int i = 0; i < 60; ++i) {
        // Centres lie 15 apart from -450 to 435 while each button is 80 wide, so neighbours
        // overlap by 65.
        auto& b = Rect(s, canvas.gameObject(), {-450 + 15 * i, 800}, {80, 80});
        b.gameObject().AddComponent<engine::Button>().onClick.AddListener([] {});
    }
    return stick;
}

void BM_TapHitTest(benchmark::State& state)
{
    engine::Application app;
    BuildScene(app, int(state.range(0)));
    // One frame runs outside the timed loop, so first-frame work is not charged to the hit test.
    app.Frame(0.02f);
    auto& ui = app.system<engine::UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({540, 700}));
    state.SetLabel(std::to_string(state.range(0)) + " world objects, 64 interface rects");
}
BENCHMARK(BM_TapHitTest)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDragging(benchmark::State& state)
{
    engine::Application app;
    auto& stick = BuildScene(app, int(state.range(0)));
    // The press goes in before the untimed frame, and no release follows, so the drag lasts
    // through the whole measurement.
    engine::Input::InjectTouchDown(0, {540, 700});
    app.Frame(0.02f);
    float x = 0;
    for (auto _ : state) {
        // Runs 0 to 201 and starts over, so the finger is at a new place in every timed frame.
        x = x > 200 ? 0 : x + 1;
        engine::Input::InjectTouchMove(0, {540 + x, 700});
        app.Frame(0.02f);
        benchmark::DoNotOptimize(stick.Direction());
    }
    state.SetLabel("whole frame, " + std::to_string(state.range(0)) + " idle world objects");
}
BENCHMARK(BM_FrameWhileDragging)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
