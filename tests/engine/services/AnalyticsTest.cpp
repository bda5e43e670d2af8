/*
 * Runs the analytics service against a real file: events go in through NewDesignEvent and are read
 * back both from the in-memory list and from the JSON lines on disk. The fixture gives each test a
 * folder of its own and removes it afterwards. The cases cover events sent before start-up, a path
 * that cannot be created, and a file whose last line was cut off.
 */
#include "engine/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public testing_support::SceneFixture {
protected:
    engine::Analytics& analytics = app.system<engine::Analytics>();
    // Process id and test name together keep parallel test processes, and tests of one run, out of
    // each other's folder.
    fs::path dir = fs::temp_directory_path() / ("scrap-analytics-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ~AnalyticsTest() override { fs::remove_all(dir); }

    // Throws on a line that is not valid JSON; a missing file gives an empty list, because the
    // stream fails to open and the loop never runs.
    std::vector<nlohmann::json> Lines(const fs::path& file)
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsTest, WritesEachDesignEventAsAJsonLineAndKeepsTheNames)
{
    const fs::path file = dir / "nested" / "analytics.jsonl";
    analytics.SetFilePath(file.string());
    analytics.NewDesignEvent("Early");
    EXPECT_TRUE(Lines(file).empty()) << "held until the service is up";

    StepFrames(10);
    analytics.Initialize();
    engine::Time::SetTimeScale(0);
    // The 10 frames before and these 50 make 60; at 0.02 s each that is the 1.2 expected below, so
    // paused frames count.
    StepFrames(50);
    analytics.NewDesignEvent("Tutorial Started : 1");
    analytics.NewDesignEvent("Say \"hi\"\n\xff");
    engine::Time::SetTimeScale(1);

    const std::vector<std::string> names = {"Early", "Tutorial Started : 1", "Say \"hi\"\n\xff"};
    EXPECT_EQ(analytics.designEvents(), names);
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Early");
    EXPECT_NEAR(lines[0]["t"].get<double>(), 0.0, 1e-9) << "stamped when sent, not when written";
    EXPECT_EQ(lines[1]["event"], "Tutorial Started : 1");
    EXPECT_NEAR(lines[1]["t"].get<double>(), 1.2, 1e-6) << "unscaled time";
    // The quote and newline are escaped, so the event stays on one line. The lone \xff byte is not
    // UTF-8 and becomes U+FFFD in the file, while designEvents() keeps the raw byte.
    EXPECT_EQ(lines[2]["event"], "Say \"hi\"\n\xEF\xBF\xBD");

    // A second run appends to the same file.
    analytics.Shutdown();
    analytics.NewDesignEvent("After restart");
    EXPECT_EQ(Lines(file).size(), 4u);

    // A long run keeps only the latest names in memory; the file keeps every event.
    const size_t kept = engine::Analytics::kDesignEventsKept;
    for (size_t i = 0; i < kept; ++i) analytics.NewDesignEvent("Completed Car Count : " + std::to_string(i));
    ASSERT_EQ(analytics.designEvents().size(), kept);
    EXPECT_EQ(analytics.designEvents().front(), "Completed Car Count : 0");
    EXPECT_EQ(analytics.designEvents().back(), "Completed Car Count : " + std::to_string(kept - 1));
    EXPECT_EQ(Lines(file).size(), 4 + kept);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenKeepsEventsInMemoryAndSaysSoOnce)
{
    fs::create_directories(dir);
    // A regular file where the parent folder should be makes the path below it impossible to
    // create.
    std::ofstream(dir / "blocker") << "not a folder";
    const std::string file = (dir / "blocker" / "analytics.jsonl").string();
    engine::LogCapture log;
    analytics.SetFilePath(file);
    analytics.Initialize();
    analytics.NewDesignEvent("One");
    analytics.NewDesignEvent("Two");
    EXPECT_EQ(analytics.designEvents(), (std::vector<std::string>{"One", "Two"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file));
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, EventsCarryTheRunAndTimesAndAHalfWrittenLineIsClosedFirst)
{
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    std::ofstream(file) << R"({"t":1,"event":"Whole"})" "\n" R"({"t":2,"eve)";   // killed mid-line
    analytics.SetFilePath(file.string());
    analytics.SetRunId("run-7");
    analytics.Initialize();
    Step(0.5);
    analytics.NewDesignEvent("Completed Car Count : 1");

    // Read raw, since Lines() would throw on the cut-off line. Three lines prove that a newline
    // was added first; otherwise the event would be glued to the fragment.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"t":2,"eve)") << "the broken line is left as it was";
    auto event = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(event["run"], "run-7");
    EXPECT_EQ(event["event"], "Completed Car Count : 1");
    EXPECT_NEAR(event["game"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(event["time"].get<std::string>().size(), std::string("14:03:27.512").size());
}

}  // namespace
