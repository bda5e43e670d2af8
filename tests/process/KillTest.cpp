#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "tests/process/GameProcess.h"
#include "tests/support/StoreFiles.h"

using testing_support::GameProcess;
using testing_support::TempFolder;

namespace {

std::string IntegrityOf(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// What may never go back: cars completed, every level, every area opened and every
// tutorial step done.
bool NeverGoesBack(const std::string& key)
{
    auto ends = [&](const char* s) { return key.size() >= std::strlen(s) && key.compare(key.size() - std::strlen(s), std::string::npos, s) == 0; };
    return key == "CarCount" || ends("Level") || key.rfind("BoxLiftArea", 0) == 0 || key.rfind("CarLevel", 0) == 0 ||
           (key.rfind("Area", 0) == 0 && ends("Opened")) || key.rfind("OpeningArea", 0) == 0 || key.rfind("IndicatorInfo", 0) == 0;
}

// What money buys: a level, a car kind, a lift level, a desk, a hall or a worker.
bool IsBought(const std::string& key)
{
    return NeverGoesBack(key) && key != "CarCount" && key.rfind("OpeningArea", 0) != 0 && key.rfind("IndicatorInfo", 0) != 0;
}

// The opened flag of the area a pay spot's paid amount is stored for: "Desk<a>Opener<n>"
// opens area 200 + a, "Area<id>Opener<n>" opens area id; "" for an upgrade station.
std::string OpenedFlagOf(const std::string& paidKey)
{
    const size_t opener = paidKey.find("Opener");
    if (opener == std::string::npos) return "";
    if (paidKey.rfind("Desk", 0) == 0) return "Area" + std::to_string(200 + std::stoi(paidKey.substr(4, opener - 4))) + "Opened";
    return paidKey.substr(0, opener) + "Opened";
}

// The money the player holds (in the wallet and in bills lying on the floors), counting what is paid into pay spots whose purchase is not
// yet done ("…Opener…" and "…Station…" amounts): paying in only moves it. A spot that
// opened its area keeps its paid amount until the next start, and that money is spent.
long long Wealth(const std::map<std::string, testing_support::RawRow>& rows)
{
    auto opened = [&](const std::string& flag) { return rows.count(flag) && rows.at(flag).text == "1"; };
    long long wealth = 0;
    for (const auto& [key, row] : rows) {
        if (row.type != "integer") continue;
        const bool paidIn = key.find("Opener") != std::string::npos || key.find("Station") != std::string::npos;
        if (key == "Money" || key == "MoneyOnFloor" || (paidIn && !opened(OpenedFlagOf(key)))) wealth += std::stoll(row.text);
    }
    return wealth;
}

// The car count the game announced at least a second of game time before its last
// event, from the events file (written line by line as they happen).
int CarsAnnouncedASecondBeforeTheEnd(const std::string& events)
{
    std::istringstream in(events);
    std::vector<std::pair<double, int>> counts;
    double last = 0;
    const std::string prefix = "Completed Car Count : ";
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.contains("game")) continue;   // a line the kill cut short
        last = std::max(last, event["game"].get<double>());
        const std::string name = event.value("event", "");
        if (name.rfind(prefix, 0) == 0) counts.push_back({event["game"].get<double>(), std::stoi(name.substr(prefix.size()))});
    }
    int cars = 0;
    for (auto [at, count] : counts)
        if (at <= last - 1.0) cars = std::max(cars, count);
    return cars;
}

}  // namespace

// Killed outright at random moments while the autopilot plays: the save is whole every
// time and holds everything but at most the last second.
TEST(Kill, ASaveKilledAtRandomMomentsIsWholeAndNeverGoesBack)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> waitMs(1500, 4500);   // long enough for cars to be built
    // Money to spend from the start, so the runs are killed while paying and buying too.
    std::filesystem::create_directories(data);
    ASSERT_TRUE(testing_support::RawExec(save, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                                               "INSERT INTO settings VALUES('Money', 1000)"));
    std::map<std::string, int> best;
    long long wealthBefore = 1000, wealthLeast = 1000;
    constexpr int kKills = 8;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        GameProcess game({"--headless", "--autoplay", "--data-dir", data, "--seed", std::to_string(kill + 1)});
        const std::string out = folder.File("out" + std::to_string(kill) + ".txt");
        game.Start(out);
        // From the first frame on: the store is open once it says where it is.
        for (int i = 0; i < 3000 && GameProcess::ReadFile(out).find("settings in") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        ASSERT_TRUE(game.Running()) << GameProcess::ReadFile(out);
        game.Kill(SIGKILL);
        EXPECT_EQ(game.Wait(), 128 + SIGKILL);

        ASSERT_EQ(IntegrityOf(save), "ok");
        auto rows = testing_support::RawSettings(save);
        ASSERT_TRUE(rows.count("AllAreas")) << "the first save comes within a second of play";
        bool bought = false;
        for (const auto& [key, row] : rows) {
            if (!NeverGoesBack(key) || row.type != "integer") continue;
            const int value = std::stoi(row.text);
            if (best.count(key)) {
                EXPECT_GE(value, best[key]) << key << " went back";
            }
            bought = bought || (IsBought(key) && value > (best.count(key) ? best[key] : 0));
            best[key] = std::max(best[key], value);
        }
        // Money only goes down by buying something.
        const long long wealth = Wealth(rows);
        if (!bought) {
            EXPECT_GE(wealth, wealthBefore) << "money went back with nothing bought";
        }
        wealthBefore = wealth;
        wealthLeast = std::min(wealthLeast, wealth);
        const int announced = CarsAnnouncedASecondBeforeTheEnd(GameProcess::ReadFile(data + "/analytics.jsonl"));
        EXPECT_GE(rows.count("CarCount") ? std::stoi(rows["CarCount"].text) : 0, announced);
    }
    // The runs built on each other's progress (the autopilot completes tutorial steps and cars).
    int progress = 0;
    for (const auto& [key, value] : best) progress += (key == "CarCount" || key.rfind("IndicatorInfo", 0) == 0) ? value : 0;
    EXPECT_GT(progress, 0);
    EXPECT_LT(wealthLeast, 1000) << "the runs bought something";
    RecordProperty("cars", best["CarCount"]);
}

// The end of a catch-up on time away writes what it made at once: a kill right after it
// loses none of it, and the next start pays the bills still lying on the floors.
TEST(Kill, AKillRightAfterACatchUpKeepsWhatTheTimeAwayMade)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::filesystem::create_directories(data);
    const long long away = (long long)std::time(nullptr) - 120;
    ASSERT_TRUE(testing_support::WriteSaveOfAFactoryLeftRunning(save, away));
    GameProcess game({"--headless", "--catch-up", "--data-dir", data});
    const std::string out = folder.File("out.txt");
    game.Start(out);
    std::string said;
    for (int i = 0; i < 24000 && (said = GameProcess::ReadFile(out)).find("time away: done") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    game.Kill(SIGKILL);
    ASSERT_EQ(game.Wait(), 128 + SIGKILL) << said;
    const size_t at = said.find("time away: done");
    ASSERT_NE(at, std::string::npos) << said;
    const size_t money = said.find("; money ", at);
    ASSERT_NE(money, std::string::npos) << said;
    const long long made = std::stoll(said.substr(money + 8));
    ASSERT_GT(made, 0) << "the workers sold a car while the player was away\n" << said;

    auto rows = testing_support::RawSettings(save);
    EXPECT_GE(Wealth(rows), 100 + made) << "what the catch-up made, in the wallet or lying on the floors";
    EXPECT_GE(std::stoll(rows["LastPlayedAt"].text), away + 120) << "the time away is not caught up twice";

    // The next start pays the bills left lying into the wallet.
    std::string output;
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "0.5", "--data-dir", data}, output, folder.File("next.txt")), 0) << output;
    rows = testing_support::RawSettings(save);
    EXPECT_GE(std::stoll(rows["Money"].text), 100 + made) << output;
    EXPECT_FALSE(rows.count("MoneyOnFloor"));
}
