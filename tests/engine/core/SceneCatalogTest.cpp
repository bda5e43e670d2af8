/*
 * Checks how scenes registered by name are built, and when a requested change of scene takes
 * place. The fixture registers two scenes, each with one component that writes its events into a
 * shared journal, and the tests read the order of the entries. Journal and catalog are both
 * global, so the fixture empties the first when it starts and clears the second when it ends.
 */
#include "engine/loop/SceneCatalog.h"

#include <algorithm>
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
        // The exchange empties the member before the call, so the load is asked for once. The
        // entry below still follows, because the request leaves the running frame to finish.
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
            // The label is set after AddComponent returns, yet the journal holds "yard awake", so
            // Awake has to run later than this builder.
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
