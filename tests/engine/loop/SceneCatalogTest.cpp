#include "engine/loop/SceneCatalog.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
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
        if (!loadOnUpdate.empty()) engine::SceneCatalog::Load(std::exchange(loadOnUpdate, ""));
        journal.push_back(label + " update");
    }

private:
    engine::Task Wait()
    {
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
                    if (i == 1 && breakSecondStep) throw std::runtime_error("the floor file is missing");
                    s.CreateObject("R" + std::to_string(i)).AddComponent<Reporter>().label = "works" + std::to_string(i);
                });
            return steps;
        });
        s_ = &scene();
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
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    std::vector<float> seen;
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        seen.push_back(load->progress());
        if (frame < 2) EXPECT_EQ(scene().name, "Scene") << "the running scene stays until the build is done";
    }
    EXPECT_FLOAT_EQ(seen[0], 0.3f);
    EXPECT_FLOAT_EQ(seen[1], 0.6f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scene().name, "Works");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "old disabled"), 1);
    auto awake = std::find(journal.begin(), journal.end(), "works0 awake");
    ASSERT_NE(awake, journal.end()) << "the new scene's components wake at the swap";
    EXPECT_LT(std::find(journal.begin(), journal.end(), "old disabled"), awake) << "the old scene quits first";
    StepFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "works2 update"), 1);
}

TEST_F(SteppedLoad, AStepThatThrowsFailsTheLoadNamingTheStepAndKeepsTheRunningSceneAwake)
{
    breakSecondStep = true;
    auto load = engine::SceneCatalog::LoadAsync("Works");
    StepFrames(4);
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(load->error().find("step 2 of 3: the floor file is missing"), std::string::npos) << load->error();
    EXPECT_EQ(scene().name, "Scene");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "works0 awake"), 0) << "nothing of the half-built scene wakes";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "old update"), 4);
    EXPECT_EQ(engine::SceneCatalog::LoadAsync("Attic"), nullptr);
}
