/*
 * Checks that the manager switches on as many worker figures as the current count row asks for,
 * half a second after the start and after each upgrade event. Build makes a small record and three
 * sleeping figures; tests change the level, raise the event and read who is active.
 */
#include "game/ai/StaffManager.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/StaffData.h"
#include "tests/support/GameFixture.h"

namespace {

class StaffManagerTest : public testing_support::GameFixture {
protected:
    Data::StaffData record;
    engine::GameObject* figures[3] = {};
    Ai::StaffManager* manager = nullptr;

    // The container points at record, which is destroyed before the base class's app, so the
    // application quits while record still exists.
    ~StaffManagerTest() override { app.Quit(); }

    void Build(int countLevel)
    {
        record.staffSpeedLevels = {{2, 0}};
        record.staffCapacityLevels = {{2, 0}};
        // The level is an index into these rows: level 1 hires two figures, level 2 three, and
        // level 3 asks for nine, more than there are.
        record.staffCountLevels = {{0, 0}, {2, 100}, {3, 200}, {9, 300}};
        record.countLevel = countLevel;
        engine::Scene::BuildScope build(scene());
        auto& container = scene().CreateObject("DataContainer").AddComponent<General::DataContainer>();
        container.staffDatas = {&record};
        manager = &scene().CreateObject("StaffManager").AddComponent<Ai::StaffManager>();
        for (int i = 0; i < 3; ++i) {
            figures[i] = &scene().CreateObject("Worker" + std::to_string(i));
            figures[i]->SetActive(false);
            manager->staffs.push_back(figures[i]);
        }
    }

    std::string Hired() const
    {
        std::string on;
        for (engine::GameObject* f : figures) on += f->activeSelf() ? '1' : '0';
        return on;
    }
};

TEST_F(StaffManagerTest, HiresTheCountOfTheCurrentRowHalfASecondAfterStartAndAfterEachUpgrade)
{
    Build(1);
    // Steps of 0.44 s and then 0.1 s put the hiring between 0.44 s and 0.54 s.
    Step(0.44);
    EXPECT_EQ(Hired(), "000");
    Step(0.1);
    EXPECT_EQ(Hired(), "110");

    record.countLevel = 2;
    General::GameEvents::StaffUpgraded();
    Step(0.44);
    EXPECT_EQ(Hired(), "110");
    Step(0.1);
    EXPECT_EQ(Hired(), "111");
}

TEST_F(StaffManagerTest, ACountBeyondTheFiguresHiresThemAllAndALowerCountSendsNobodyHome)
{
    Build(3);
    Step(0.6);
    EXPECT_EQ(Hired(), "111");
    record.countLevel = 1;
    General::GameEvents::StaffUpgraded();
    Step(0.6);
    // Level 1 asks for two, yet the third figure stays active.
    EXPECT_EQ(Hired(), "111");
}

}  // namespace
