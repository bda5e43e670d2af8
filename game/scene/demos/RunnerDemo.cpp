/*
 * Assembles the runner game: a lane with a finish strip, a runner that carries the camera, a UI
 * panel for each of four states, and the rules that judge the run. State changes pass through
 * GameManager; RunnerRules listens to them and switches the runner on or off, while the buttons
 * call the UiManager. The order matters in the UI part, since the listeners need buttons that
 * exist only once the panels are built.
 */
#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/demos/DemoKit.h"
#include "game/scene/demos/DemoLog.h"
#include "game/scene/demos/LibraryDemos.h"
#include "game/scene/kit/Models.h"
#include "game/scene/demos/RunnerRules.h"
#include "game/utils/templates/GameManager.h"
#include "game/utils/templates/RunnerController.h"
#include "game/utils/templates/SoundManager.h"
#include "game/utils/templates/UiManager.h"

namespace Scenes {

namespace {
using PellanUtils::Templates::HyperCasual::GameStates;

// A full-screen panel of one state with a caption and, if given, a button.
engine::GameObject& StatePanel(engine::Canvas& canvas, const std::string& name, const std::string& caption, engine::Button** button)
{
    engine::Scene& scene = canvas.gameObject().scene();
    auto& panel = scene.CreateObject(name, &canvas.gameObject()).AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero sizeDelta stretch the panel over the whole canvas.
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    panel.sizeDelta = {0, 0};
    auto& text = scene.CreateObject("Text", &panel.gameObject()).AddComponent<engine::RectTransform>();
    text.sizeDelta = {1200, 120};
    text.SetAnchoredPosition({0, 200});
    auto& label = text.gameObject().AddComponent<engine::Text>();
    label.text = caption;
    label.fontSize = 56;
    // `button` is an output: null asks for a panel without one, otherwise it receives the new
    // button.
    if (button) {
        auto& rect = scene.CreateObject("Button", &panel.gameObject()).AddComponent<engine::RectTransform>();
        rect.sizeDelta = {360, 110};
        rect.gameObject().AddComponent<engine::Image>().color = {0.98f, 0.74f, 0.18f, 1};
        *button = &rect.gameObject().AddComponent<engine::Button>();
    }
    return panel.gameObject();
}
}  // namespace

// A runner on a long lane: it starts by itself after a moment (or on the button), heads
// where the stick points, jumps on an up push; reaching the finish wins, falling off loses.
void BuildRunnerDemo(engine::Scene& scene)
{
    namespace HC = PellanUtils::Templates::HyperCasual;
    engine::Scene::BuildScope build(scene);
    scene.name = "runner";
    scene.CreateObject("GameManager").AddComponent<HC::GameManager>();
    scene.CreateObject("SoundManager").AddComponent<HC::SoundManager>();
    // Centred at z = 90 and 200 long, the lane runs from -10 to 190, leaving 10 behind the
    // runner's start and 40 beyond the finish at 150. Its top is at height 0.
    engine::GameObject& lane = DemoKit::Block(scene, "Lane", {0, -0.5f, 90}, {8, 1, 200}, {0.45f, 0.5f, 0.45f, 1});
    // Block sets no tag, unlike Floor, so the lane gets the ground tag here.
    lane.tag = "Ground";
    // Touching the strip does not decide the win: RunnerRules compares the runner's z with this
    // same constant, which keeps the drawn line and the rule together.
    DemoKit::Block(scene, "Finish", {0, 0.05f, RunnerRules::kFinishZ}, {8, 0.1f, 1}, {1, 1, 1, 1});

    engine::GameObject& runnerObject = scene.CreateObject("Runner");
    runnerObject.transform().SetPosition({0, 0.5f, 0});
    runnerObject.AddComponent<engine::Rigidbody>();
    runnerObject.AddComponent<engine::BoxCollider>();
    // The runner's origin starts 0.5 above the lane, so feet at -0.5 stand the model on it.
    DemoKit::Dress(runnerObject, "worker", 0.6f, {0, -0.5f, 0}, engine::MeshKind::Cube, engine::Vec3(1), {0.9f, 0.3f, 0.3f, 1});
    auto& runner = runnerObject.AddComponent<PellanUtils::Runner::RunnerController>();
    runner.speed = 8;
    runner.sensitivity = 20;
    runner.jumpForce = 20;
    // Keeps the controller off until RunnerRules enables it on Started, even before the first
    // state is announced.
    runner.SetEnabled(false);
    // As a child of the runner the camera follows it, 4 up and 8 behind, aimed at a point 6 ahead.
    DemoKit::MainCamera(scene, {0, 4, -8}, {0, 0, 6}, &runnerObject);

    engine::Canvas& canvas = DemoKit::Canvas(scene);
    DemoKit::Joystick(canvas);
    engine::Button* start = nullptr;
    engine::Button* next = nullptr;
    engine::Button* retry = nullptr;
    auto& ui = canvas.gameObject().AddComponent<HC::UiManager>();
    // Each call with a button pointer also fills it, and the listeners below dereference all
    // three, so the panels come first.
    ui._canvasses = {{GameStates::Enterance, &StatePanel(canvas, "EnterancePanel", "Runner - tap to start", &start)},
                     {GameStates::Started, &StatePanel(canvas, "StartedPanel", "Stick sideways steers, up jumps", nullptr)},
                     {GameStates::Win, &StatePanel(canvas, "WinPanel", "Finished!", &next)},
                     {GameStates::Lose, &StatePanel(canvas, "LosePanel", "Fell off", &retry)}};
    // The listeners refer to the UiManager component itself, not to a local of this function, so
    // they still work after it returns.
    start->onClick.AddListener([&ui] { ui.StartButton(); });
    next->onClick.AddListener([&ui] { ui.NextButton(); });
    retry->onClick.AddListener([&ui] { ui.RetryButton(); });

    auto& rules = scene.CreateObject("RunnerRules").AddComponent<RunnerRules>();
    // Without a runner, RunnerRules::Update returns at once: no timed start, no win and no loss.
    rules.runner = &runner;

    auto& log = scene.CreateObject("DemoLog").AddComponent<DemoLog>();
    log.scene = "runner";
    log.line = [&runner, &rules] {
        const engine::Vec3 p = runner.transform().position();
        char text[160];
        std::snprintf(text, sizeof text, "state %d, at (%.2f, %.2f, %.2f)%s", int(rules.state), p.x, p.y, p.z, runner._jump ? ", jumping" : "");
        return std::string(text);
    };
}

}  // namespace Scenes
