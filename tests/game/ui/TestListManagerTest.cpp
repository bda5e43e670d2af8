/*
 * Fills a row of slots with panels that fly in one after another, then clicks panels and checks
 * that the rest close up and a hidden spare takes the freed last slot. The fixture builds the list
 * and keeps the panels in authored order, so a test reads the whole row as one vector of x
 * positions. Time is stepped to chosen moments in mid-flight and after landing, because the list
 * must refuse clicks while anything moves. Set-ups with too few slots or panels are expected to be
 * refused with a logged error.
 */
#include "game/ui/TestListManager.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/support/SceneFixture.h"

using Ui::TestListManager;

namespace {

// Four slots 100 apart along x, five panels authored on them (the fifth beyond the last).
class ListPanel : public testing_support::SceneFixture {
protected:
    // By default there is one panel more than there are slots, so a spare is left to refill the
    // row. Panels are appended to the fixture's list of objects, so a second call in one test has
    // to clear that list first.
    TestListManager& Build(int slots = 4, int panels = 5, bool createStatue = true)
    {
        engine::Scene::BuildScope build(scene());
        auto& root = scene().CreateObject("List");
        auto& list = root.AddComponent<TestListManager>();
        list._createStatue = createStatue;
        list.moveXPosValue = 100;
        for (int i = 0; i < slots; ++i) list.UIMainDataList.emplace_back(engine::Vec3(0), false, i);
        for (int i = 0; i < panels; ++i) {
            auto& panel = scene().CreateObject("Panel" + std::to_string(i), &root);
            panel.transform().SetLocalPosition({100.0f * float(i), 0, 0});
            list.UIItemDataList.emplace_back(&panel, &panel.AddComponent<engine::Button>(), false, 0);
            objects.push_back(&panel);
        }
        for (int i = 0; i < 2; ++i) {
            auto& start = scene().CreateObject("Start" + std::to_string(i), &root);
            // The two starts lie at x -500 and -300, both left of the first slot at 0, so a panel
            // in flight is easily told from one that has landed.
            start.transform().SetLocalPosition({-500.0f + 200.0f * float(i), 100.0f * float(i), 0});
            list._mainStartPoss[size_t(i)] = &start.transform();
        }
        return list;
    }
    // Positions are rounded to whole units so that rows compare exactly. Landed panels sit at
    // multiples of 100, so -1 cannot be mistaken for a slot.
    std::vector<int> ShownAt()   // x of every shown panel, by panel number; -1 hidden
    {
        std::vector<int> xs;
        for (auto* o : objects) xs.push_back(o->activeSelf() ? int(std::lround(o->transform().position().x)) : -1);
        return xs;
    }
    // Invoking the event directly would pass by the button's lock, so the lock is checked first.
    // True means the button was open, not that the list accepted the click.
    static bool Click(engine::GameObject& panel)
    {
        auto* button = panel.GetComponent<engine::Button>();
        if (!button->interactable) return false;
        button->onClick.Invoke();
        return true;
    }
    // Plain pointers to panels that belong to the scene; the index is the panel's number in every
    // check.
    std::vector<engine::GameObject*> objects;
};

}  // namespace

TEST_F(ListPanel, FillsFourSlotsOnePanelATickAndOpensEveryButtonOnceTheLastHasLanded)
{
    TestListManager& list = Build();
    Step(0.25);
    EXPECT_LT(ShownAt()[0], -300) << "the first panel is on its way from the start positions";
    Step(0.6);   // 0.84 s: four panels started, the fourth still flying
    EXPECT_EQ(ShownAt()[4], -1) << "the fifth panel stays hidden";
    int open = 0;
    for (auto* o : objects) open += o->GetComponent<engine::Button>()->interactable ? 1 : 0;
    // None is allowed as well, since the check may fall between two panels.
    EXPECT_LE(open, 1) << "while filling only the newest button is open";
    Step(0.6);   // 1.44 s
    EXPECT_EQ(ShownAt(), (std::vector<int>{0, 100, 200, 300, -1}));
    EXPECT_FALSE(list.isMoving());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(objects[size_t(i)]->GetComponent<engine::Button>()->interactable) << i;
}

TEST_F(ListPanel, AClickSendsThePanelAwaySlidesTheRestAndRefillsTheLastSlot)
{
    Build();
    Step(1.5);
    ASSERT_TRUE(Click(*objects[1]));
    EXPECT_EQ(ShownAt()[1], -1);
    Step(0.35);
    // The fifth panel is still on its way, so its entry is compared with itself and only the other
    // four are tested.
    EXPECT_EQ(ShownAt(), (std::vector<int>{0, -1, 100, 200, ShownAt()[4]})) << "three and four slid one step left";
    Step(1.2);
    EXPECT_EQ(ShownAt(), (std::vector<int>{0, -1, 100, 200, 300})) << "the hidden fifth panel flew into the freed last slot";
}

TEST_F(ListPanel, AClickWhilePanelsAreStillMovingIsRefusedSoNoTwoPanelsShareASlot)
{
    TestListManager& list = Build();
    Step(1.15);   // the fourth panel's button is open, its flight not yet over
    ASSERT_TRUE(list.isMoving());
    // The results are ignored on purpose: whether the button is shut or the list refuses, the row
    // must end unchanged.
    Click(*objects[3]);
    Click(*objects[0]);
    Step(2);
    EXPECT_EQ(ShownAt(), (std::vector<int>{0, 100, 200, 300, -1}));
    ASSERT_TRUE(Click(*objects[0]));
    Step(0.1);
    Click(*objects[2]);
    EXPECT_NE(ShownAt()[2], -1) << "refused while the others slide";
    Step(2);
    // One accepted click moves each later panel down by one slot: 1 to x 0, 2 to 100, 3 to 200,
    // and the spare 4 to 300.
    EXPECT_EQ(ShownAt(), (std::vector<int>{-1, 0, 100, 200, 300}));
}

TEST_F(ListPanel, WithCreationOffNothingIsShownAndABadSetUpIsRefusedWithAnError)
{
    Build(4, 5, false);
    Step(2);
    // Round brackets make five entries of -1; braces would make the two entries 5 and -1.
    EXPECT_EQ(ShownAt(), (std::vector<int>(5, -1)));

    struct Case {
        int slots, panels;
        const char* fault;
    };
    // Each case breaks one rule only: three slots with panels enough, then five slots with one
    // panel too few.
    for (Case c : {Case{3, 5, "needs at least 4 slots, has 3"}, Case{5, 4, "needs at least as many panels as slots (5), has 4"}}) {
        objects.clear();
        // Capturing starts before the build, so an error logged there or in the first frames is
        // caught.
        engine::LogCapture log;
        TestListManager& bad = Build(c.slots, c.panels);
        Step(1);
        EXPECT_TRUE(bad.isRefused());
        EXPECT_TRUE(log.Contains(c.fault)) << c.fault;
        bad.gameObject().SetActive(false);
    }
}
