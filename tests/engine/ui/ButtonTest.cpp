/*
 * Drives buttons with injected mouse and touch input and checks which click listeners ran. Each
 * button made by the fixture appends its name to one shared list, so a test learns from that list
 * which button took the pointer and how often. Input is injected first and takes effect in the
 * frames stepped after it, so a press and its release need a frame between them. The last test
 * leaves the fixture aside and builds its own application, because it is about the order in which
 * things are torn down.
 */
#include "engine/ui/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/loop/SceneLoad.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiScene.h"

using engine::Button;
using engine::Input;
using engine::Vec2;

namespace {

// A 200×100 button in the middle of the screen: x 400..600, y 200..300.
class ButtonClicks : public ui_test::UiScene {
protected:
    // MakeButton runs before `clicks` is constructed, since `button` is declared first. That works
    // because the listener merely captures `this` and touches the list when a click arrives;
    // adding to the list inside MakeButton would not.
    ButtonClicks() : button(MakeButton("Play")) {}

    // With `on` null the button goes on the fixture's canvas. Each call creates a new last child
    // there, which matters to the tests about overlapping buttons.
    Button& MakeButton(const std::string& name, engine::Canvas* on = nullptr)
    {
        auto& rect = MakeRect(name, {0, 0}, {200, 100}, on);
        rect.gameObject().AddComponent<engine::Image>();
        auto& b = rect.gameObject().AddComponent<Button>();
        // The name is captured by value, because the listener outlives this call.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Takes three frames: press, move with the button held, release. The move has its own frame,
    // so the release is judged at `up` and not at `down`.
    void MouseClick(Vec2 down, Vec2 up)
    {
        Input::InjectMousePosition(down);
        Input::InjectMouseButton(0, true);
        StepFrames(1);
        Input::InjectMousePosition(up);
        StepFrames(1);
        Input::InjectMouseButton(0, false);
        StepFrames(1);
    }

    // Unlike the mouse, the finger moves and lifts within the same frame, so the button must cope
    // with both arriving together.
    void Tap(Vec2 down, Vec2 up)
    {
        Input::InjectTouchDown(4, down);
        StepFrames(1);
        Input::InjectTouchMove(4, up);
        Input::InjectTouchUp(4, up);
        StepFrames(2);
    }

    Button& button;
    std::vector<std::string> clicks;
};

TEST_F(ButtonClicks, AClickByMouseOrTouchRunsItsActionsOnce)
{
    // Pressed in the centre and released near a corner, still inside 400..600 by 200..300: moving
    // within the button keeps the click. The tap below starts one pixel inside the top left
    // corner.
    MouseClick({500, 250}, {590, 210});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    Tap({401, 299}, {450, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(ButtonClicks, NoClickWhenNotInteractableOffOrReleasedOutside)
{
    struct Case {
        std::string what;
        std::function<void()> setUp;
        Vec2 down, up;
    };
    // Each case spoils one condition and leaves the others good. The press at x 399 misses the
    // left edge at 400 by a single pixel, while its release is well inside.
    const Case cases[] = {
        {"not interactable", [&] { button.interactable = false; }, {500, 250}, {500, 250}},
        {"object off", [&] { button.gameObject().SetActive(false); }, {500, 250}, {500, 250}},
        {"component off", [&] { button.SetEnabled(false); }, {500, 250}, {500, 250}},
        {"released outside", [] {}, {500, 250}, {700, 250}},
        {"pressed outside", [] {}, {399, 250}, {500, 250}},
        {"scaled to nothing", [&] { button.transform().SetLocalScale(0.0f); }, {500, 250}, {500, 250}},
    };
    for (const Case& c : cases) {
        c.setUp();
        MouseClick(c.down, c.up);
        Tap(c.down, c.up);
        EXPECT_TRUE(clicks.empty()) << c.what;
        // Undoes whatever any case may have changed, so that the next one starts from a working
        // button and a failure does not carry over.
        button.interactable = true;
        button.SetEnabled(true);
        button.gameObject().SetActive(true);
        button.transform().SetLocalScale(1.0f);
        clicks.clear();
    }
}

TEST_F(ButtonClicks, SwitchedOffWhilePressedItDoesNotClickLater)
{
    Input::InjectMousePosition({500, 250});
    Input::InjectMouseButton(0, true);
    StepFrames(1);
    EXPECT_TRUE(button.pressed());
    button.interactable = false;
    button.gameObject().SetActive(false);
    // This frame runs with the button off and the mouse still held. When the release comes, the
    // button is on again and under the pointer, so the absence of a click shows that the press was
    // forgotten and not merely paused.
    StepFrames(1);
    button.interactable = true;
    button.gameObject().SetActive(true);
    Input::InjectMouseButton(0, false);
    StepFrames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonClicks, TheTopmostCanvasAndTheLaterSiblingTakeThePointer)
{
    MakeButton("Over");   // a later sibling on the same spot
    MouseClick({500, 250}, {500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));

    auto& popup = scene().CreateObject("Popup").AddComponent<engine::Canvas>();
    // All the buttons share one spot, so the sort order alone must put this canvas over the
    // fixture's, and the next one under it although it was created last.
    popup.sortingOrder = 1;
    MakeButton("Popup", &popup);
    auto& below = scene().CreateObject("Below").AddComponent<engine::Canvas>();   // made last, sorted under
    below.sortingOrder = -1;
    MakeButton("Below", &below);
    clicks.clear();
    MouseClick({500, 250}, {500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup"}));

    // A caption over a button lets the pointer through; a plain picture does not.
    popup.gameObject().SetActive(false);
    // The caption covers the whole 1000×500 screen and is a later sibling than both buttons on
    // this canvas, so whatever it does not let through cannot reach them.
    auto& caption = MakeRect("Caption", {0, 0}, {1000, 500});
    caption.gameObject().AddComponent<engine::Text>().text = "Tap to play";
    clicks.clear();
    MouseClick({500, 250}, {500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
    caption.gameObject().AddComponent<engine::Image>();
    clicks.clear();
    MouseClick({500, 250}, {500, 250});
    EXPECT_TRUE(clicks.empty());
    // The empty list alone could also mean that nothing was hit; the raycast shows that the
    // caption itself took the pointer.
    EXPECT_EQ(app.system<engine::UiSystem>().Raycast({500, 250}), &caption.gameObject());
}

TEST_F(ButtonClicks, CanvasesDeepInTheSceneTakeThePointerInTheSceneOrderNotTheOrderTheyWereMade)
{
    // Two holders; the canvas under the later one is made first.
    auto& first = scene().CreateObject("First");
    auto& second = scene().CreateObject("Second");
    // Nested one level deeper than the other canvas, under an extra "Stand", so that tree order
    // has to be worked out across branches of different depth.
    auto& secondCanvas = scene().CreateObject("SecondCanvas", &scene().CreateObject("Stand", &second)).AddComponent<engine::Canvas>();
    MakeButton("Second", &secondCanvas);
    auto& firstCanvas = scene().CreateObject("FirstCanvas", &first).AddComponent<engine::Canvas>();
    MakeButton("First", &firstCanvas);
    MouseClick({500, 250}, {500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second"}));

    // Moved after the other, the first holder's canvas is on top; a canvas inside it
    // is walked once, as part of it, under its own sort order.
    first.SetParent(&second);
    auto& inner = scene().CreateObject("Inner", &firstCanvas.gameObject()).AddComponent<engine::Canvas>();
    inner.sortingOrder = -1;
    MakeButton("Inner", &inner);
    clicks.clear();
    MouseClick({500, 250}, {500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"First"}));

    // A switched-off outer canvas hides the one inside it too.
    firstCanvas.SetEnabled(false);
    // An order of 5 would put the inner canvas above all the others if it were still taken into
    // account.
    inner.sortingOrder = 5;
    clicks.clear();
    MouseClick({500, 250}, {500, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second"}));

    // Where nothing on the screen is, a label standing in the world takes the pointer.
    auto& label = scene().CreateObject("Label", &first).AddComponent<engine::Canvas>();
    label.renderMode = engine::Canvas::RenderMode::WorldSpace;
    label.sizeDelta = {2, 2};
    // Ten pixels a unit around (100, 100): the 2×2 label covers about 90..110 on both axes, well
    // away from the buttons at x 400..600.
    label.worldToScreen = [](const engine::Vec3& p) { return Vec2(100, 100) + Vec2(p) * 10.0f; };
    label.gameObject().AddComponent<engine::Image>();
    EXPECT_EQ(app.system<engine::UiSystem>().Raycast({100, 100}), &label.gameObject());
    EXPECT_EQ(app.system<engine::UiSystem>().Raycast({500, 250})->name, "Second");
}

TEST_F(ButtonClicks, AFingerHeldWhileTheSceneIsReplacedIsLetGo)
{
    // One complete tap first, so the list holds exactly one "Play" and a second entry could come
    // only from the finger held across the change of scene.
    Tap({500, 250}, {500, 250});
    Input::InjectTouchDown(4, {500, 250});
    StepFrames(1);
    EXPECT_TRUE(button.pressed());
    app.LoadScene(std::make_unique<engine::Scene>("Next"));   // the button is gone
    // From here `button` refers to a destroyed object, so the test reads nothing but `clicks`,
    // which belongs to the fixture.
    Input::InjectTouchUp(4, {500, 250});
    StepFrames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST(ButtonTeardown, AButtonBuiltByAStepOfALoadCutShortByAQuitGoesWhileTheInterfaceStillLives)
{
    engine::Log::SetConsoleFallback(false);
    engine::SceneCatalog::loadBudgetSeconds = 0;   // one step a frame
    // Two steps, of which the second does nothing: after one frame the button exists but the load
    // is unfinished, so Quit has something to cancel.
    engine::SceneCatalog::RegisterSteps("Shop", [] {
        return std::vector<engine::SceneLoad::Step>{
            [](engine::Scene& s) { s.CreateObject("Buy").AddComponent<Button>(); }, [](engine::Scene&) {}};
    });
    {
        engine::Application game;
        game.system<engine::UiSystem>();   // made first, as the game's input and interface are
        auto load = engine::SceneCatalog::LoadAsync("Shop");
        game.RunFrames(1);
        game.Quit();
        EXPECT_TRUE(load->cancelled());
    }   // the sanitizer build catches a button that tells a freed interface it is going
    // The catalog, its budget and the log's fallback are static and outlive this test, so they are
    // put back for the tests that follow.
    engine::SceneCatalog::Clear();
    engine::SceneCatalog::loadBudgetSeconds = 0.008;
    engine::Log::SetConsoleFallback(true);
}

}  // namespace
