/*
 * Checks both ways of changing scenes by name: a whole build, and a build in steps that goes on
 * beside the running scene. Components, a system and routines write into one shared journal, and
 * the tests compare the order and number of its entries. The journal, the catalog and its time
 * budget are global, so the fixtures empty or restore them around each test. Some tests create an
 * Application of their own; while it lives it is the current one, and the catalog's loads go to
 * it.
 */
#include "engine/loop/SceneCatalog.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/SceneLoad.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/systems/System.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

namespace {

std::vector<std::string> journal;

// Writes down its life, asks for a scene change from its own frame step, and leaves a
// routine waiting that must not outlive its scene.
class Reporter : public engine::Component {
public:
    std::string label;
    std::string loadOnUpdate;

protected:
    void Awake() override { journal.push_back(label + " awake"); }
    void OnDisable() override { journal.push_back(label + " disabled"); }
    void Start() override { Wait(); }
    void Update() override
    {
        // The member is emptied before the call, so a single load is asked for. The next line
        // still runs in the old scene, which puts "yard update" ahead of "yard disabled".
        if (!loadOnUpdate.empty()) engine::SceneCatalog::Load(std::exchange(loadOnUpdate, ""));
        journal.push_back(label + " update");
    }

private:
    engine::Task Wait()
    {
        // The old scene is gone before this wait ends, so the entry below appears for the scene
        // that stays and not for the one that was replaced.
        co_await engine::Delay(0.05);
        journal.push_back(label + " routine");
    }
};

class SceneCatalogTest : public testing_support::SceneFixture {
protected:
    SceneCatalogTest()
    {
        journal.clear();
        engine::SceneCatalog::Register("Yard", [](engine::Scene& s) {
            // Awake runs after the builder has finished with the component, so a label set here is
            // already in its "awake" entry.
            auto& r = s.CreateObject("R").AddComponent<Reporter>();
            r.label = "yard";
            r.loadOnUpdate = "Hall";
        });
        engine::SceneCatalog::Register("Hall", [](engine::Scene& s) { s.CreateObject("R").AddComponent<Reporter>().label = "hall"; });
    }
    ~SceneCatalogTest() override { engine::SceneCatalog::Clear(); }
};

}  // namespace

TEST_F(SceneCatalogTest, ALoadAskedDuringAFrameSwapsScenesAtItsEndAndTheOldOneQuitsFirst)
{
    ASSERT_TRUE(engine::SceneCatalog::Build("Yard", scene()));
    EXPECT_EQ(scene().name, "Yard");
    StepFrames(1);
    EXPECT_EQ(scene().name, "Hall");
    StepFrames(5);
    ASSERT_GE(journal.size(), 4u);
    // The first four entries hold the whole swap: the old scene finishes its frame and is disabled
    // before anything in the new one wakes.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"yard awake", "yard update", "yard disabled", "hall awake"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hall routine"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "yard routine"), 0) << "the old scene's routine dies with it";
}

TEST_F(SceneCatalogTest, AnUnknownSceneIsRefusedAndTheRunningOneStays)
{
    EXPECT_FALSE(engine::SceneCatalog::Load("Attic"));
    EXPECT_FALSE(engine::SceneCatalog::Build("Attic", scene()));
    EXPECT_EQ(engine::SceneCatalog::Names(), (std::vector<std::string>{"Hall", "Yard"}));
}

namespace {

// A scene of three steps; the second throws when asked to.
class SteppedLoad : public testing_support::SceneFixture {
protected:
    SteppedLoad()
    {
        journal.clear();
        engine::SceneCatalog::loadBudgetSeconds = 0;   // one step a frame
        engine::SceneCatalog::RegisterSteps("Works", [this] {
            std::vector<engine::SceneLoad::Step> steps;
            for (int i = 0; i < 3; ++i)
                steps.push_back([this, i](engine::Scene& s) {
                    // The flag is read when the step runs, so a test can set it after the fixture
                    // has registered the scene.
                    if (i == 1 && breakSecondStep) throw std::runtime_error("the floor file is missing");
                    s.CreateObject("R" + std::to_string(i)).AddComponent<Reporter>().label = "works" + std::to_string(i);
                });
            return steps;
        });
        s_ = &scene();
        // Stands in the scene that is already running. Its entries tell whether that scene goes on
        // during the build and when it is shut down.
        s_->CreateObject("Old").AddComponent<Reporter>().label = "old";
    }
    ~SteppedLoad() override
    {
        engine::SceneCatalog::Clear();
        engine::SceneCatalog::loadBudgetSeconds = 0.008;
    }
    bool breakSecondStep = false;
    engine::Scene* s_ = nullptr;
};

}  // namespace

TEST_F(SteppedLoad, BuildsAStepAFrameBehindTheRunningSceneThenSwapsAndWakesItsComponents)
{
    auto load = engine::SceneCatalog::LoadAsync("Works");
    ASSERT_TRUE(load);
    // Asking for the load runs no step yet; the first one belongs to the next frame.
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    std::vector<float> seen;
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        seen.push_back(load->progress());
        if (frame < 2) EXPECT_EQ(scene().name, "Scene") << "the running scene stays until the build is done";
    }
    // Each of the three steps adds 0.3, which makes 0.9 in all. The full 1.0 is reported when the
    // load is done and the scene has been swapped in.
    EXPECT_FLOAT_EQ(seen[0], 0.3f);
    EXPECT_FLOAT_EQ(seen[1], 0.6f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scene().name, "Works");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "old disabled"), 1);
    auto awake = std::find(journal.begin(), journal.end(), "works0 awake");
    // This must hold before the two positions are compared, since a missing entry would give the
    // end of the journal and pass as the later one.
    ASSERT_NE(awake, journal.end()) << "the new scene's components wake at the swap";
    EXPECT_LT(std::find(journal.begin(), journal.end(), "old disabled"), awake) << "the old scene quits first";
    StepFrames(1);
    // The swap came at the end of the third frame, so this is the new components' first update.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "works2 update"), 1);
}

TEST_F(SteppedLoad, AStepThatThrowsFailsTheLoadNamingTheStepAndKeepsTheRunningSceneAwake)
{
    breakSecondStep = true;
    auto load = engine::SceneCatalog::LoadAsync("Works");
    // The first step runs in frame one and the second throws in frame two. The remaining frames
    // show that the old scene carries on, with one update for each of the four.
    StepFrames(4);
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(load->isDone());
    // The message counts steps from one, so index 1 is named as step 2.
    EXPECT_NE(load->error().find("step 2 of 3: the floor file is missing"), std::string::npos) << load->error();
    EXPECT_EQ(scene().name, "Scene");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "works0 awake"), 0) << "nothing of the half-built scene wakes";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "old update"), 4);
    // An unknown name gives no load object at all, unlike a known scene whose build fails later.
    EXPECT_EQ(engine::SceneCatalog::LoadAsync("Attic"), nullptr);
}

namespace {

// Started on by the first step of its scene: a tween, a ticking routine and a delayed call.
class Mover : public engine::Component {
public:
    int ticks = 0;
    int calls = 0;
    void Arrive() { ++calls; }
    // Has no end of its own, so it leaves the list of live tasks only when something else stops
    // it. That makes it a good probe for the clean-up of a discarded scene.
    engine::Task Tick()
    {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

// Asks for the menu from its late step of the third frame, after a three-step load has
// run its last step and asked for its swap.
class LateAsker : public engine::Component {
protected:
    void LateUpdate() override
    {
        // Testing for exactly 3 makes the request once. With one step a frame, this is the frame
        // in which a three-step load runs its last step.
        if (++frames_ == 3) engine::SceneCatalog::Load("Menu");
    }

private:
    int frames_ = 0;
};

// "Works" in three steps, the first starting things on the object it builds and the
// second throwing when asked to; "Other" (stepped) and "Menu" (whole) to replace it.
class StepsThatStartThings : public testing_support::SceneFixture {
protected:
    StepsThatStartThings()
    {
        journal.clear();
        engine::SceneCatalog::loadBudgetSeconds = 0;   // one step a frame
        engine::SceneCatalog::RegisterSteps("Works", [this] {
            return std::vector<engine::SceneLoad::Step>{
                [](engine::Scene& s) {
                    auto& m = s.CreateObject("Mover").AddComponent<Mover>();
                    // The tween and the delayed call below both outlast the first frame, so a test
                    // can find them active, and both finish well within twenty frames.
                    engine::Tweens::MoveX(m.transform(), 5, 0.2f);
                    // The returned task is dropped on purpose: the routine runs on without anyone
                    // holding it.
                    m.Tick();
                    m.Invoke(&Mover::Arrive, 0.3f);
                },
                [this](engine::Scene&) {
                    if (breakSecondStep) throw std::runtime_error("the floor file is missing");
                },
                [](engine::Scene&) {}};
        });
        engine::SceneCatalog::RegisterSteps("Other", [] {
            return std::vector<engine::SceneLoad::Step>{[](engine::Scene& s) { s.CreateObject("R"); }};
        });
        engine::SceneCatalog::Register("Menu", [](engine::Scene& s) { s.CreateObject("R").AddComponent<Reporter>().label = "menu"; });
    }
    ~StepsThatStartThings() override
    {
        engine::SceneCatalog::Clear();
        engine::SceneCatalog::loadBudgetSeconds = 0.008;
    }
    // Looks in the current application, which may be one the test created and not the fixture's.
    // Gives null when the running scene has no such object.
    static Mover* FindMover()
    {
        engine::GameObject* o = engine::Application::current().scene().Find("Mover");
        return o ? o->GetComponent<Mover>() : nullptr;
    }
    bool breakSecondStep = false;
};

}  // namespace

TEST_F(StepsThatStartThings, WhatTheStepsStartRunsOnWhicheverWayTheSceneWasLoaded)
{
    for (bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "stepped load" : "whole load");
        // A new application for each pass, so the second does not find the mover left by the
        // first.
        engine::Application fresh;
        if (stepped) ASSERT_TRUE(engine::SceneCatalog::LoadAsync("Works"));
        else ASSERT_TRUE(engine::SceneCatalog::Load("Works"));
        fresh.RunFrames(20);
        Mover* m = FindMover();
        ASSERT_TRUE(m);
        EXPECT_FLOAT_EQ(m->transform().position().x, 5.0f) << "the tween ran to its end";
        EXPECT_EQ(m->calls, 1) << "the delayed call ran";
        // The two ways of loading take a different number of frames, so the ticks are compared
        // over a fixed stretch of five and not as a total.
        const int ticks = m->ticks;
        fresh.RunFrames(5);
        EXPECT_EQ(m->ticks, ticks + 5) << "the routine still ticks";
    }
}

TEST_F(StepsThatStartThings, AHalfBuiltSceneGoesWithEverythingItStartedAndALaterRequestWins)
{
    enum class End { StepThrows, AnotherStepped, AWholeLoad, ADirectSwap, AWholeLoadLateInTheFrameOfItsSwap };
    struct Case {
        const char* what;
        End end;
        const char* running;   // the scene that runs once the dust settles
    };
    for (Case c : {Case{"a later step throws", End::StepThrows, "Scene"}, Case{"another stepped load", End::AnotherStepped, "Other"},
                   Case{"a whole load", End::AWholeLoad, "Menu"}, Case{"a direct scene swap", End::ADirectSwap, "Direct"},
                   Case{"a whole load late in the frame the last step ran", End::AWholeLoadLateInTheFrameOfItsSwap, "Menu"}}) {
        SCOPED_TRACE(c.what);
        engine::Application fresh;
        // Set on every pass, because the flag belongs to the fixture and would otherwise stay on
        // for the cases after the first.
        breakSecondStep = c.end == End::StepThrows;
        // Has to be in the running scene before the load starts, so that its count of frames
        // matches the count of steps.
        if (c.end == End::AWholeLoadLateInTheFrameOfItsSwap) fresh.scene().CreateObject("Asker").AddComponent<LateAsker>();
        auto load = engine::SceneCatalog::LoadAsync("Works");
        fresh.RunFrames(1);   // the first step has started its tween, routine and call
        // What the hidden scene starts is held in the application's own lists. Dropping the scene
        // is therefore not enough; its entries must be taken out of these lists as well.
        ASSERT_EQ(fresh.tweens().activeCount(), 1u);
        ASSERT_EQ(fresh.invokes().size(), 1u);
        if (c.end == End::AnotherStepped) engine::SceneCatalog::LoadAsync("Other");
        if (c.end == End::AWholeLoad) engine::SceneCatalog::Load("Menu");
        // Goes past the catalog, and must still cancel the load that is under way.
        if (c.end == End::ADirectSwap) fresh.LoadScene(std::make_unique<engine::Scene>("Direct"));
        fresh.RunFrames(10);
        EXPECT_EQ(fresh.scene().name, c.running) << "the stale load never comes back";
        EXPECT_FALSE(load->isDone());
        // A load whose own step throws ends as failed, while one pushed out by a later request
        // ends as cancelled. Neither ever counts as done, even when all its steps had already run.
        EXPECT_TRUE(c.end == End::StepThrows ? load->failed() : load->cancelled());
        EXPECT_EQ(fresh.tweens().activeCount(), 0u);
        EXPECT_EQ(fresh.invokes().size(), 0u);
        EXPECT_EQ(fresh.tasks().liveCount(), 0u) << "the mover's endless routine went with its scene";
    }
}

TEST_F(StepsThatStartThings, ARoutineOfAThrownAwaySceneIsNotResumedByTheEndOfOneItAwaited)
{
    breakSecondStep = true;
    bool resumed = false;
    // This wait has to outlast the throw in the second step, so that the awaited routine ends
    // after the one waiting for it has been thrown away.
    engine::Task running = []() -> engine::Task { co_await engine::Delay(0.1); }();   // the running scene's
    engine::SceneCatalog::RegisterSteps("Waits", [&] {
        return std::vector<engine::SceneLoad::Step>{
            [&](engine::Scene&) {
                // The task and the flag are passed as parameters because a coroutine keeps its
                // parameters in its own frame. Captures would belong to the temporary lambda and
                // be gone by the time the routine resumed.
                [](engine::Task awaited, bool& r) -> engine::Task {
                    co_await awaited;
                    r = true;
                }(running, resumed);
            },
            [](engine::Scene&) { throw std::runtime_error("the floor file is missing"); }};
    });
    engine::SceneCatalog::LoadAsync("Waits");
    StepFrames(10);
    EXPECT_TRUE(running.done());
    // If the discarded routine were still linked to the one it awaited, the end of that one would
    // set this flag.
    EXPECT_FALSE(resumed);
    EXPECT_EQ(app.tasks().liveCount(), 0u);
}

namespace {

// Hears the end of the game, and what is freed while it still lives.
class Witness : public engine::System {
public:
    Order order() const override { return Order::Services; }
    ~Witness() override { journal.push_back("system freed"); }
    void Shutdown() override { journal.push_back("system shut down"); }
    void Hear(const std::string& what) { journal.push_back(what); }
};

// Tells the witness when it goes, as a button tells the interface it was built in.
class Leaving : public engine::Component {
public:
    std::string label;
    ~Leaving() override
    {
        // The wording of the entry depends on whether the system can still be found, so the
        // journal itself shows if an object was freed before or after the systems.
        if (auto* w = engine::Application::current().findSystem<Witness>()) w->Hear(label + " freed");
        else journal.push_back(label + " freed after the systems");
    }

protected:
    void OnApplicationQuit() override { journal.push_back(label + " hears the quit"); }
    void OnDisable() override { journal.push_back(label + " switched off"); }
};

}  // namespace

TEST_F(StepsThatStartThings, QuittingDuringASteppedLoadTearsTheHalfBuiltSceneDownFirstThenTheRestInTheStatedOrder)
{
    {
        // The inner block destroys the application before the journal is compared, so the entries
        // for freeing are in it too.
        engine::Application game;
        game.system<Witness>();
        game.scene().CreateObject("Running").AddComponent<Leaving>().label = "running";
        engine::SceneCatalog::RegisterSteps("Slow", [] {
            return std::vector<engine::SceneLoad::Step>{
                [](engine::Scene& s) { s.CreateObject("Half").AddComponent<Leaving>().label = "half-built"; },
                [](engine::Scene&) {}};
        });
        auto load = engine::SceneCatalog::LoadAsync("Slow");
        // Runs the first of the two steps: the half-built object exists, but its scene is not
        // swapped in yet.
        game.RunFrames(1);
        journal.clear();
        game.Quit();
        EXPECT_TRUE(load->cancelled());
    }
    // The half-built object never woke, so it is freed without hearing the quit or being switched
    // off. The running one hears the quit and is switched off before the system shuts down, and it
    // is freed while the system still exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"half-built freed", "running hears the quit", "running switched off", "system shut down",
                                                 "running freed", "system freed"}));
}
