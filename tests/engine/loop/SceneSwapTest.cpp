/*
 * Checks when a scene change takes effect and what survives it. Callers append to one shared
 * journal when they update and when they are switched off, and the first test reads the order of
 * those entries to tell whether the old scene finished its frame. It asks for the swap from a
 * component, a routine and a tween in turn. The second test loads a catalog scene whose builder
 * starts timed work, then counts that each piece of it finishes.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/SceneCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

namespace {

// Shared by the callers and the routine, so it has to be emptied before each run; the tests rely
// on the order of its entries.
std::vector<std::string> journal;

// Runs whatever the test gives it in its frame step and notes when it is switched off.
class Caller : public engine::Component {
public:
    std::string label;
    std::function<void(Caller&)> onUpdate;

protected:
    void Update() override
    {
        // The hook runs before the entry is made, so a label changed in the hook is the one that
        // gets written.
        if (onUpdate) onUpdate(*this);
        journal.push_back(label + " update");
    }
    void OnDisable() override { journal.push_back(label + " disabled"); }
};

class SceneSwap : public testing_support::SceneFixture {
protected:
    SceneSwap() { journal.clear(); }
    // A registered builder may capture a test's locals by reference, so it must not stay in the
    // catalog after that test.
    ~SceneSwap() override { engine::SceneCatalog::Clear(); }

    Caller& Add(const std::string& label)
    {
        auto& c = scene().CreateObject(label).AddComponent<Caller>();
        c.label = label;
        return c;
    }
    void LoadNext() { app.LoadScene(std::make_unique<engine::Scene>("Next")); }
};

engine::Task SwapFromRoutine(engine::Application& app, Caller& owner)
{
    co_await engine::NextFrame();
    app.LoadScene(std::make_unique<engine::Scene>("Next"));
    journal.push_back(owner.label + " routine goes on");   // its scene must still be there
    co_await engine::NextFrame();
    // Reached only if the routine is resumed on a frame after the swap; the test expects this
    // entry zero times.
    journal.push_back("routine outlived its scene");
}

}  // namespace

TEST_F(SceneSwap, ASwapAskedInsideAFrameWaitsForItsEndWhoeverAsks)
{
    struct Case {
        const char* caller;
        std::function<void(Caller&)> arm;
    };
    const std::vector<Case> cases = {
        {"frame step", [this](Caller& first) { first.onUpdate = [this](Caller&) { LoadNext(); }; }},
        {"routine", [this](Caller& first) { SwapFromRoutine(app, first); }},
        {"tween callback",
         [this](Caller& first) {
             engine::Tweens::Float(0, 1, 0.01f, [](float) {}, &first.transform()).OnComplete([this] { LoadNext(); });
             engine::Tweens::Float(0, 1, 1.0f, [](float) {});   // walked after the callback
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        journal.clear();
        LoadNext();   // between frames: at once
        ASSERT_EQ(scene().name, "Next");
        Caller& first = Add("first");
        Add("second");
        c.arm(first);
        StepFrames(3);
        EXPECT_EQ(scene().name, "Next");
        // The old and the new scene are both called Next, so it is this single entry that shows
        // the swap took place.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "first disabled"), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "routine outlived its scene"), 0);
        // The frame that asked ran to its end on the old scene.
        auto asked = std::find(journal.begin(), journal.end(), "first disabled");
        // find gives back the end of its range when nothing matches, so inequality means the
        // second caller updated before the first was switched off.
        EXPECT_NE(std::find(journal.begin(), asked, "second update"), asked);
    }
}

TEST_F(SceneSwap, WhatANewScenesBuilderStartsOutlivesTheSwap)
{
    int routineDone = 0, tweenDone = 0, invokeDone = 0;
    engine::SceneCatalog::Register("Hall", [&](engine::Scene& s) {
        auto& o = s.CreateObject("Hall");
        // The counter is a parameter, not a capture: the routine keeps its parameters, while the
        // lambda object is gone after this statement and its captures with it.
        [](int& done) -> engine::Task {
            co_await engine::Delay(0.05);
            ++done;
        }(routineDone);
        engine::Tweens::Scale(o.transform(), 2.0f, 0.05f).OnComplete([&] { ++tweenDone; });
        app.invokes().Add([&] { ++invokeDone; }, 0.05f);
    });
    Add("yard").onUpdate = [](Caller& self) {
        if (self.label == "yard") engine::SceneCatalog::Load("Hall");
        // The changed label makes the ask a one-off, should this caller update again.
        self.label = "asked";
    };
    StepFrames(10);
    ASSERT_EQ(scene().name, "Hall");
    // Exactly 1 rules out both work lost with the old scene and work run twice.
    EXPECT_EQ(routineDone, 1);
    EXPECT_EQ(tweenDone, 1);
    EXPECT_EQ(invokeDone, 1);
}
