/*
 * Fills a SceneEventHandler with labelled entries, runs the scene and compares the order in which
 * the labels come back. Each entry pairs a moment with an event whose listener appends to the
 * fixture's list, so that list is the record of what ran.
 */
#include "game/utils/SceneEventHandler.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

using PellanUtils::EventState;
using PellanUtils::SceneEventHandler;

namespace {
class SceneEventHandlerTest : public testing_support::GameFixture {
protected:
    std::vector<std::string> calls;

    ~SceneEventHandlerTest() override { app.Quit(); }   // the quit still calls into `calls`

    void Add(SceneEventHandler& h, EventState state, std::string label)
    {
        PellanUtils::CurrentEvents& e = h._events.emplace_back();
        e._state = state;
        e._event.AddListener([this, label] { calls.push_back(label); });
    }
};
}  // namespace

TEST_F(SceneEventHandlerTest, EachMomentRunsItsEntriesInListOrder)
{
    SceneEventHandler* h = nullptr;
    {
        // The scope holds back the handler's waking, so entries added after AddComponent still get
        // their created and enabled moments.
        engine::Scene::BuildScope build(scene());
        h = &scene().CreateObject("Handler").AddComponent<SceneEventHandler>();
        Add(*h, EventState::Started, "start 1");
        Add(*h, EventState::Frame, "frame");
        Add(*h, EventState::Disabled, "off");
        Add(*h, EventState::Started, "start 2");
        Add(*h, EventState::Created, "created");
        Add(*h, EventState::Enabled, "on");
    }
    StepFrames(2);
    h->gameObject().SetActive(false);
    h->gameObject().SetActive(true);
    // Switching off and on adds "off" and "on" but no second "created" or start.
    const std::vector<std::string> expected = {"created", "on", "start 1", "start 2", "frame", "frame", "off", "on"};
    EXPECT_EQ(calls, expected);
}
