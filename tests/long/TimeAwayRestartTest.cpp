/*
 * Starts the whole factory on a save last played an hour ago, lets the catch-up run to its end and
 * checks the cars and money it made; a second start on the same save must then find nothing to
 * catch up. The clock is fixed, so the time away is exactly kNow less the stored time. Prefs
 * carries the progress from one start to the next.
 */
#include <memory>
#include <string>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/time/Screen.h"
#include "game/area/MoneyArea.h"
#include "game/area/SellArea.h"
#include "game/core/TimeAway.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "tests/support/GameFixture.h"

using General::TimeAway;

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

// The whole factory from the shipped tuning, restarted on the same save: two workers
// hired on the first line, its desk open so cars sell themselves, nobody at the joystick.
class TimeAwayRestart : public testing_support::GameFixture {
protected:
    TimeAwayRestart()
    {
        engine::Screen::SetSize(1280, 720);
        engine::Random::Seed(11);
        TimeAway::wallClock = [] { return kNow; };
        // The staff levels have to be in Prefs before the scene is built, so that the factory
        // starts with its workers.
        engine::Prefs::SetInt("StaffSpeedLevel", 3);
        engine::Prefs::SetInt("StaffCapacityLevel", 3);
        engine::Prefs::SetInt("StaffCountLevel", 2);
        tuning = Scenes::JsonNode::Load(Scenes::DefaultAssetDir() + "/tuning.json", "assets/tuning.json");
    }
    // The clock is a static hook; left in place it would hold the time still for later tests.
    ~TimeAwayRestart() override { TimeAway::wallClock = nullptr; }

    // A start of the game on the save as it stands; returns its time-away runner.
    TimeAway& Start()
    {
        app.LoadScene(std::make_unique<engine::Scene>(), [this](engine::Scene& s) { Scenes::BuildGameScene(s, Scenes::ReadGameScene(tuning)); });
        // Each load brings new objects, so the desk is switched on again at each start, and before
        // the first step so that the catch-up already sells.
        for (Area::SellArea* sell : scene().FindObjectsOfType<Area::SellArea>(true))
            if (sell->areaID == 0) sell->desk->SetActive(true);
        TimeAway* away = scene().FindObjectOfType<TimeAway>();
        EXPECT_NE(away, nullptr);
        // One frame lets the runner start and find out how long the game was away; isCatchingUp
        // means something from here on.
        StepFrames(1);
        return *away;
    }
    int BillsOnTheFloor()
    {
        int bills = 0;
        for (Area::MoneyArea* area : app.scene().FindObjectsOfType<Area::MoneyArea>()) bills += int(area->moneys.size());
        return bills;
    }

    Scenes::JsonNode tuning = Scenes::JsonNode::FromText("{}", "none");
};

}  // namespace

TEST_F(TimeAwayRestart, AnHourAwayWithWorkersHiredMakesCarsAndMoneyAndARestartAtOnceMakesNone)
{
    engine::Prefs::SetString(TimeAway::kStoredKey, std::to_string(kNow - 3600));
    TimeAway& away = Start();
    ASSERT_TRUE(away.isCatchingUp());
    while (away.isCatchingUp()) Step(10);
    EXPECT_NEAR(away.simulatedSeconds(), 3600, 1e-3);
    EXPECT_GT(away.made().carsPerLine.count(0) ? away.made().carsPerLine.at(0) : 0, 3);
    EXPECT_GT(away.made().money, 0);
    EXPECT_GT(BillsOnTheFloor(), 0) << "the money waits on the sales floor for the player";
    EXPECT_GE(engine::Prefs::GetInt("CarCount"), away.made().cars());
    // The stored time has moved up to the clock's, which is why the start below finds 0 seconds
    // away.
    EXPECT_EQ(engine::Prefs::GetString(TimeAway::kStoredKey), std::to_string(kNow));

    const int carsBefore = engine::Prefs::GetInt("CarCount");
    TimeAway& again = Start();
    EXPECT_FALSE(again.isCatchingUp());
    Step(5);
    EXPECT_EQ(again.made().cars(), 0);
    EXPECT_EQ(again.made().money, 0);
    EXPECT_LE(engine::Prefs::GetInt("CarCount") - carsBefore, 1) << "five seconds of play make a car at most";
}
