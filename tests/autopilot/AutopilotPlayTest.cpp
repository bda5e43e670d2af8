// The autopilot plays the real factory headless from an empty save, as a player would,
// only through the joystick: what it reaches is what a player reaches.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "autopilot/Autopilot.h"
#include "tests/support/HeadlessPlay.h"
#include "tests/support/StoreFiles.h"

namespace {

using testing_support::PlayHeadless;
using testing_support::PlayResult;

constexpr int kTutorialSteps = 10;

PlayResult Autoplay(const std::string& save, double seconds, std::uint64_t seed)
{
    return PlayHeadless(save, seconds, seed, [](engine::Application& app) { app.system<autopilot::Autopilot>(); });
}

double When(const PlayResult& run, const std::string& what)
{
    for (const auto& m : run.milestones)
        if (m.what.rfind(what, 0) == 0) return m.time;
    return -1;
}

TEST(AutopilotPlay, FromAnEmptySaveItFinishesTheTutorialSellsOnEveryLineAndPlaysOnAfterARestart)
{
    testing_support::TempFolder folder;
    const std::string save = folder.File("save.db");
    const PlayResult first = Autoplay(save, 15 * 60, 1);
    const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(first.save);

    for (int step = 0; step < kTutorialSteps; ++step)
        EXPECT_EQ(saved.value("IndicatorInfo" + std::to_string(step), 0), 1) << "tutorial step " << step;
    // Every line open long enough to build a car sold some: the factory's lines open in
    // the order of their numbers, the first two in the first minute.
    ASSERT_GE(first.areasOpen, 2);
    for (int line = 0; line < first.areasOpen; ++line) {
        const double opened = line < 2 ? 0 : When(first, "areas open: " + std::to_string(line + 1));
        if (opened > first.gameSeconds - 180) continue;
        auto sold = first.carsPerLine.find(line);
        EXPECT_TRUE(sold != first.carsPerLine.end() && sold->second > 0) << "no car sold on line " << line;
    }
    EXPECT_GT(When(first, "first box"), 0);
    EXPECT_GT(When(first, "first car sold"), When(first, "first box"));
    EXPECT_GT(first.earned, 0);
    EXPECT_GT(first.spent, 0) << "money in hand is spent at the pay spots";
    EXPECT_EQ(saved.value("Money", -1), first.earned - first.spent) << "every bill picked up reached the wallet";
    // Bought at pay spots: something opened (a sales desk at least) and a machine's level.
    int opened = 0, upgraded = 0;
    for (const auto& [key, value] : saved.items()) {
        if (!value.is_number_integer() || value.get<int>() < 1) continue;
        if (key.rfind("Area", 0) == 0 && key.find("Opened") != std::string::npos) ++opened;
        if (key.rfind("Grinder", 0) == 0 || key.rfind("BoxLiftArea", 0) == 0 || key.rfind("CarLevel", 0) == 0) ++upgraded;
    }
    EXPECT_GE(opened, 1);
    EXPECT_GE(upgraded, 1);
    // Bought on the upgrade panels' buttons: a worker hired and an upgrade of the player.
    EXPECT_GE(saved.value("StaffCountLevel", 0), 1) << "a worker hired";
    EXPECT_GE(saved.value("MovementSpeedLevel", 0) + saved.value("MagnetCapacityLevel", 0) + saved.value("BoxCapacityLevel", 0), 1);
    // And it keeps going to the end: something bought or reached in the run's last third
    // (a load it could not pour once kept it standing at a grinder for good).
    ASSERT_FALSE(first.milestones.empty());
    EXPECT_GT(first.milestones.back().time, first.gameSeconds * 2 / 3) << "play stalled after " << first.milestones.back().what;

    // Started again on the same save: the progress is there and play goes on from it.
    const PlayResult second = Autoplay(save, 180, 3);
    const nlohmann::ordered_json resumed = nlohmann::ordered_json::parse(second.save);
    for (int step = 0; step < kTutorialSteps; ++step)
        EXPECT_EQ(resumed.value("IndicatorInfo" + std::to_string(step), 0), 1) << "tutorial step " << step;
    // Done steps stay done; a late step the first run had not reached may be done now.
    for (const auto& m : second.milestones)
        if (m.what.rfind("tutorial step ", 0) == 0)
            EXPECT_NE(saved.value("IndicatorInfo" + std::to_string(std::stoi(m.what.substr(14))), 0), 1) << m.what << " again";
    for (const char* level : {"MagnetCapacityLevel", "BoxCapacityLevel", "MovementSpeedLevel", "StaffCountLevel"})
        EXPECT_GE(resumed.value(level, -1), saved.value(level, 0)) << level;
    int soldAgain = 0;
    for (const auto& [line, cars] : second.carsPerLine) soldAgain += cars;
    EXPECT_GT(soldAgain + second.earned, 0) << "play went on";
    EXPECT_EQ(resumed.value("Money", -1), saved.value("Money", 0) + second.earned - second.spent);
}

// A late save written while the level tables were shorter, with a car count past the
// money pile's table and one level past any table: it loads with every level kept (the one
// out of range at its table's top, not reset) and the factory plays on from it.
TEST(AutopilotPlay, ALateSaveFromShorterTablesKeepsItsLevelsAndPlaysOn)
{
    testing_support::TempFolder folder;
    const std::string save = folder.File("save.db");
    const std::map<std::string, int> levels = {
        {"CarLevel0", 3},         {"CarLevel1", 3},         {"CarLevel2", 3},        {"CarLevel3", 3},
        {"Grinder1Level", 3},     {"Grinder2Level", 3},     {"Grinder3Level", 3},    {"BoxLiftArea0", 3},
        {"BoxLiftArea1", 3},      {"BoxLiftArea2", 3},      {"BoxLiftArea3", 3},     {"MagnetCapacityLevel", 4},
        {"BoxCapacityLevel", 4},  {"MovementSpeedLevel", 4}, {"StaffCountLevel", 6}, {"StaffSpeedLevel", 3},
        {"StaffCapacityLevel", 3}};
    {
        engine::SettingsStore store(save);
        for (const auto& [key, level] : levels) store.SetInt(key, level);
        store.SetInt("Grinder0Level", 99);
        for (const char* flag : {"OpeningArea1", "Area101Opened", "Area102Opened", "Area200Opened", "Area201Opened", "Area202Opened",
                                 "Area203Opened", "FirstCustomer"})
            store.SetInt(flag, 1);
        for (int step = 0; step < 12; ++step) store.SetInt("IndicatorInfo" + std::to_string(step), 1);
        store.SetInt("CarCount", 400);
        store.SetInt("Money", 100);
        store.Close();
    }
    const PlayResult run = Autoplay(save, 150, 5);
    const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(run.save);
    for (const auto& [key, level] : levels) EXPECT_GE(saved.value(key, -1), level) << key;
    EXPECT_GE(saved.value("Grinder0Level", -1), 3) << "clamped to the table, never reset";
    EXPECT_EQ(run.areasOpen, 4);
    int sold = 0;
    for (const auto& [line, cars] : run.carsPerLine) sold += cars;
    EXPECT_GT(sold, 0);
    EXPECT_GT(run.earned, 0);
}

TEST(AutopilotPlay, TheSameSeedAndSavePlayTheSameGame)
{
    testing_support::TempFolder folder;
    const PlayResult first = Autoplay(folder.File("a.db"), 150, 11);
    const PlayResult second = Autoplay(folder.File("b.db"), 150, 11);
    ASSERT_FALSE(first.carsPerLine.empty()) << "the runs compared must have played";
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.save, second.save);
    EXPECT_EQ(first.milestones.size(), second.milestones.size());
}

}  // namespace
