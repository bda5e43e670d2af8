// The headless runner as main uses it: the game's frame time, the end as a quit, the
// digest that repeats, and the files a run writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/RunPlot.h"
#include "app/RunReport.h"
#include "engine/services/AdMediation.h"
#include "game/scene/factory/BuildLoadingScene.h"
#include "tests/support/HeadlessPlay.h"
#include "tests/support/StoreFiles.h"

namespace {

using testing_support::PlayHeadless;

TEST(HeadlessRun, StepsTheGamesOwnFrameTimeAndEndsAsAQuitThatSavesEverything)
{
    testing_support::TempFolder folder;
    const std::string save = folder.File("save.db");
    auto run = PlayHeadless(save, 2.0, 1);
    EXPECT_EQ(run.frames, 300) << "two game seconds at the game's 150 frames a second";
    // Compared with a tolerance because 1/150 has no exact binary form, so a time built from 300
    // such steps need not be exactly 2.0.
    EXPECT_NEAR(run.gameSeconds, 2.0, 1e-6);

    // Saved at the quit: an outside reader finds the player's records in the file.
    engine::SettingsStore reread(save);
    EXPECT_TRUE(reread.Has("Money"));
    EXPECT_TRUE(reread.Has("MovementSpeedLevel"));
    // The two keys above only prove that records exist. This compares the complete save as JSON,
    // so one stale or lost value is enough to fail.
    EXPECT_EQ(app::SaveJson::Of(reread), run.save);
}

TEST(HeadlessRun, FrameTimeFollowsTheFrameRateAskedFor)
{
    EXPECT_DOUBLE_EQ(app::HeadlessRun::FrameSeconds(50), 0.02);
    EXPECT_DOUBLE_EQ(app::HeadlessRun::FrameSeconds(300), 1.0 / 300);
}

// Each run gets a file of its own: on a shared one the second run would start from the progress of
// the first, and the digests could differ for that reason alone.
TEST(HeadlessRun, TheSameSeedAndSaveGiveTheSameDigest)
{
    testing_support::TempFolder folder;
    auto first = PlayHeadless(folder.File("a.db"), 3.0, 5);
    auto second = PlayHeadless(folder.File("b.db"), 3.0, 5);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.save, second.save);
    // The fixed length also rules out two empty digests passing as equal.
    EXPECT_EQ(first.digest.size(), 16u);
}

TEST(HeadlessRun, TheSceneBehindTheLoadingScreenStartsAtTheSameFrameOnASlowMachine)
{
    // A budget of nothing: one build step a frame, as a machine far too busy for the
    // window's budget would manage. Headless, the factory still starts at the first frame's end.
    engine::SceneCatalog::loadBudgetSeconds = 0;
    engine::Log::SetConsoleFallback(false);
    {
        engine::Application application;
        engine::SettingsStore store;
        engine::Prefs::Bind(&store);
        Scenes::RegisterGameScenes(Scenes::DefaultAssetDir());
        Scenes::BuildLoadingScene(application.scene());
        // Two frames' worth of game time, 2.0 / 150 s at 150 frames a second, with the other
        // settings left empty. The scene must have changed by then.
        app::HeadlessRun run(application, store, {2.0 / 150, {}, {}, {}});
        static volatile std::sig_atomic_t never = 0;
        run.Run(never);
        EXPECT_EQ(application.scene().name, "GameScene2");
        EXPECT_EQ(engine::SceneCatalog::loadBudgetSeconds, 0) << "the window's budget is left as it was";
        engine::Prefs::Bind(nullptr);
    }
    // The budget is static and shared by the tests in this process; left at 0 it would hold the
    // loading in later ones to one step a frame.
    engine::SceneCatalog::loadBudgetSeconds = 0.008;
    // What the run left in these static classes would outlive the application and reach the next
    // test.
    engine::SceneCatalog::Clear();
    General::GameEvents::Clear();
    General::WalletManager::Clear();
    Tutorial::IndicatorManager::Clear();
    PellanUtils::Pooling::BriskPoolManager::Reset();
}

TEST(HeadlessRun, TheDigestLeavesOutTheWallClockTimeOfTheLastWrite)
{
    engine::SettingsStore store;
    app::RunRecorder recorder(store);
    store.SetInt("Money", 40);
    store.SetString(General::TimeAway::kStoredKey, "1800000000");
    const std::string before = recorder.Digest();
    store.SetString(General::TimeAway::kStoredKey, "1800000001");   // the same run a second later
    EXPECT_EQ(recorder.Digest(), before);
    // The counterpart: a value that belongs to the game must change the digest, or one that
    // ignored the whole store would pass the check above.
    store.SetInt("Money", 41);
    EXPECT_NE(recorder.Digest(), before);
}

TEST(SaveJson, IntegersAreNumbersAndTextStaysText)
{
    engine::SettingsStore store;
    store.SetInt("Money", 125);
    store.SetString("AreaData0", "{\"areaId\":0}");
    // A quote, a backslash and a control byte may not stand bare in a JSON string, so the parse
    // below fails if escaping is left out.
    store.SetString("Odd", "quote \" and \\ and \x01");
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(app::SaveJson::Of(store));
    EXPECT_EQ(doc["Money"], 125);
    EXPECT_EQ(doc["AreaData0"], "{\"areaId\":0}");
    EXPECT_EQ(doc["Odd"], "quote \" and \\ and \x01");
    EXPECT_EQ(doc.size(), 3u);
}

TEST(RunFiles, ReportAndPlotCarryTheRunAndAreWellFormed)
{
    engine::Log::SetConsoleFallback(false);
    engine::Application application;
    engine::SettingsStore store;
    engine::Prefs::Bind(&store);
    app::RunRecorder recorder(store);
    // Stored before the first frame to give the recorder a starting level; the later step from 0
    // to 1 is then a change it can report as a milestone.
    store.SetInt("MagnetCapacityLevel", 0);
    application.scene().CreateObject("Crate").SetActive(false);
    application.scene().CreateObject("Crane");
    // The three frames cost 1, 3 and 2 ms. Sorted that is 1, 2, 3, hence the 3000 microseconds
    // expected as the maximum and about 2000 as the median.
    recorder.AfterFrame(0.0, 0.001);
    General::WalletManager::IncreaseMoney(40);
    store.SetInt("Money", 40);
    store.SetInt("MagnetCapacityLevel", 1);   // bought: a milestone
    // Raised between the frames at 0 s and 1 s, the sale is stamped 0, while the bought level is
    // stamped 1, the time of the AfterFrame that follows it.
    General::GameEvents::CarSold(1, nullptr);
    recorder.AfterFrame(1.0, 0.003);
    General::WalletManager::ReduceMoney(15);
    store.SetInt("Money", 25);
    recorder.AfterFrame(2.0, 0.002);
    recorder.Finish(2.0);

    nlohmann::ordered_json report = nlohmann::ordered_json::parse(app::RunReport::ToJson(recorder, {2.0, 0.5}));
    EXPECT_EQ(report["moneyEarned"], 40);
    EXPECT_EQ(report["moneySpent"], 15);
    EXPECT_EQ(report["money"], 25);
    EXPECT_EQ(report["carsPerLine"]["1"], 1);
    EXPECT_EQ(report["digest"], recorder.Digest());
    EXPECT_NEAR(report["frameCostMicroseconds"]["max"].get<double>(), 3000.0, 1.0);
    EXPECT_NEAR(report["frameCostMicroseconds"]["p50"].get<double>(), 2000.0, 5.0);   // within a quarter percent
    std::vector<std::string> seen;
    for (const auto& m : report["milestones"]) seen.push_back(m["what"].get<std::string>() + "@" + std::to_string(int(m["time"].get<double>())));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "MagnetCapacityLevel 1@1"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "first car sold (line 1)@0"), seen.end());
    // The footprint is taken at the first frame and then once a game minute.
    ASSERT_EQ(report["footprint"].size(), 1u);
    EXPECT_EQ(report["footprint"][0]["objects"], 2);
    EXPECT_EQ(report["footprint"][0]["activeObjects"], 1);
    EXPECT_GT(report["footprint"][0]["residentKiB"].get<long>(), 0);

    const std::string svg = app::RunPlot::ToSvg(recorder, 2.0);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("MagnetCapacityLevel 1"), std::string::npos);
    EXPECT_NE(svg.find("first car sold (line 1)</title>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    engine::Prefs::Bind(nullptr);
    General::GameEvents::Clear();
    General::WalletManager::Clear();
}

TEST(RunFiles, RewardedVideoMoneyIsCountedApartMinuteByMinute)
{
    engine::Log::SetConsoleFallback(false);
    engine::Application application;
    engine::SettingsStore store;
    app::RunRecorder recorder(store);
    auto reward = [&application] { application.system<engine::AdMediation>().rewarded.onReceivedReward.Raise("unit", {}, {}); };
    recorder.AfterFrame(0.0, 0.001);
    reward();
    // Of the gains in a frame with a reward, only the first counts as rewarded: 500 does and 40
    // does not.
    General::WalletManager::IncreaseMoney(500);   // the money pile's video pays
    General::WalletManager::IncreaseMoney(40);    // a bill picked up in the same frame is no part of it
    recorder.AfterFrame(0.0, 0.001);
    reward();                                      // a panel's free upgrade: no money
    // Ending the frame drops the unused reward; were it kept, the 60 below would be counted too
    // and the rewarded total would be 560.
    recorder.AfterFrame(0.0, 0.001);
    General::WalletManager::IncreaseMoney(60);
    while (engine::Time::timeAsDouble() < 61) application.Frame(0.25);
    // The clock has reached 61 s, so this gain and the sale fall in the second minute: 500 + 40 +
    // 60 = 600 in the first, 70 in the second.
    General::WalletManager::IncreaseMoney(70);
    General::GameEvents::CarSold(0, nullptr);
    recorder.AfterFrame(engine::Time::timeAsDouble(), 0.001);

    nlohmann::ordered_json report = nlohmann::ordered_json::parse(app::RunReport::ToJson(recorder, {61.0, 0.5}));
    EXPECT_EQ(report["moneyEarned"], 670);
    EXPECT_EQ(report["moneyRewarded"], 500);
    EXPECT_EQ(report["perMinute"]["earned"], nlohmann::ordered_json({600, 70}));
    EXPECT_EQ(report["perMinute"]["rewarded"], nlohmann::ordered_json({500, 0}));
    EXPECT_EQ(report["perMinute"]["carsPerLine"]["0"], nlohmann::ordered_json({0, 1}));
    General::GameEvents::Clear();
    General::WalletManager::Clear();
}

TEST(RunFiles, ALongRunKeepsAFewThousandSamplesSpreadOverItsWholeSpan)
{
    engine::Log::SetConsoleFallback(false);
    engine::Application application;
    engine::SettingsStore store;
    app::RunRecorder recorder(store);
    const double seconds = 30000;   // over eight game hours
    // A step of 0.25 is exact in binary, so t reaches 30000 without drift and the loop makes
    // exactly 30000 * 4 + 1 = 120001 frames.
    for (double t = 0; t <= seconds; t += 0.25) recorder.AfterFrame(t, 0.001);
    const auto& samples = recorder.samples();
    ASSERT_GT(samples.size(), 2000u);
    EXPECT_LT(samples.size(), 4096u);
    EXPECT_EQ(samples.front().time, 0.0);
    EXPECT_GT(samples.back().time, seconds - 20);
    double widest = 0;
    // Fewer than 4096 samples over 30000 s leave an average gap above 7.3 s; the limit of 16 s
    // allows little more than twice that, so thinning must not favour one part of the run.
    for (size_t i = 1; i < samples.size(); ++i) widest = std::max(widest, samples[i].time - samples[i - 1].time);
    EXPECT_LE(widest, 16.0) << "evenly spread";
    // One at time 0 and one for each full minute: 30000 / 60 + 1 = 501. Unlike the samples, these
    // and the frame count are not thinned.
    EXPECT_EQ(recorder.footprints().size(), size_t(seconds / 60) + 1);
    EXPECT_EQ(recorder.frameCount(), size_t(seconds * 4) + 1);
}

}  // namespace
