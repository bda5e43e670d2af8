/*
 * Checks how the player, staff, wallet and area records are written to the preference store and
 * read back, including from values of the wrong type or range. The loading tests share one path:
 * put raw values under the keys, build a record with authored values, call Load, then compare the
 * fields and, for most records, the log. Tables and authored values must be set before Load, which
 * clamps levels to the former and falls back on the latter.
 */
#include <string>
#include <variant>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/AreaData.h"
#include "game/core/PlayerData.h"
#include "game/core/StaffData.h"
#include "game/core/WalletData.h"
#include "tests/support/GameFixture.h"

using engine::Prefs;

namespace {

using Stored = std::variant<int, std::string>;

// The stored type matters as much as the value: the integer 2 is taken as a level, while the text
// "2" is ignored.
void Put(const std::string& key, const Stored& value)
{
    if (auto* i = std::get_if<int>(&value))
        Prefs::SetInt(key, *i);
    else
        Prefs::SetString(key, std::get<std::string>(value));
}

// Three rows make 2 the highest level. The authored level 1 lies between the ends, so a kept level
// can be told from one clamped to 0 or 2.
void FillThreeRows(Data::PlayerData& p)
{
    p.magnetCapacities = {{5, 0}, {8, 100}, {12, 300}};
    p.boxCapacities = {{3, 0}, {5, 150}, {8, 400}};
    p.movementSpeeds = {{4.0f, 0}, {5.0f, 120}, {6.0f, 360}};
    p.magnetCapacityLevel = 1;
    p.boxCapacityLevel = 1;
    p.movementSpeedLevel = 1;
}

class Records : public testing_support::GameFixture {};

}  // namespace

TEST_F(Records, SaveWritesEachRecordUnderItsKeysInItsForm)
{
    Data::PlayerData player;
    FillThreeRows(player);
    player.movementSpeedLevel = 2;
    player.Save();
    Data::StaffData staff;
    staff.speedLevel = 1;
    staff.capacityLevel = 2;
    staff.countLevel = 3;
    staff.Save();
    Data::WalletData wallet;
    wallet.moneyAmount = -15;
    wallet.Save();
    // Each area has its own key, "AreaData" followed by the id, and a negative id keeps its sign:
    // "AreaData-3".
    for (int id : {0, 12, -3}) {
        Data::AreaData area;
        area.areaId = id;
        area.myData = {id, 0};
        area.Save();
    }

    // The default of -1 is no level used here, so a missing key fails the check.
    EXPECT_EQ(Prefs::GetInt("MagnetCapacityLevel", -1), 1);
    EXPECT_EQ(Prefs::GetInt("BoxCapacityLevel", -1), 1);
    EXPECT_EQ(Prefs::GetInt("MovementSpeedLevel", -1), 2);
    EXPECT_EQ(Prefs::GetInt("StaffSpeedLevel", -1), 1);
    EXPECT_EQ(Prefs::GetInt("StaffCapacityLevel", -1), 2);
    EXPECT_EQ(Prefs::GetInt("StaffCountLevel", -1), 3);
    EXPECT_EQ(Prefs::GetInt("Money"), -15);
    EXPECT_EQ(Prefs::GetString("AreaData0"), R"({"areaId":0,"grinderLevel":0})");
    EXPECT_EQ(Prefs::GetString("AreaData12"), R"({"areaId":12,"grinderLevel":0})");
    EXPECT_EQ(Prefs::GetString("AreaData-3"), R"({"areaId":-3,"grinderLevel":0})");
    // Three player levels, three staff levels, one balance and three areas make 3 + 3 + 1 + 3 = 10
    // keys; a record that wrote an extra key would be caught here.
    EXPECT_EQ(store.size(), 10u);
}

TEST_F(Records, AStoredLevelIsTakenClampedToItsTableOrIgnoredWhenItIsText)
{
    struct Case {
        Stored stored;
        int level;      // MovementSpeedLevel after Load, with three rows and an authored 1
        bool logged;
    };
    // Valid levels are 0 to 2, so 999 comes down to 2 and -3 goes up to 0, both with a log line.
    // Text keeps the authored 1, even when it spells a number.
    const Case cases[] = {
        {2, 2, false}, {0, 0, false}, {999, 2, true}, {-3, 0, true}, {std::string("abc"), 1, true}, {std::string("2"), 1, true},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Put("MovementSpeedLevel", c.stored);
        // A new capture for each case, so that the line count below covers this Load alone.
        engine::LogCapture log;
        Data::PlayerData player;
    FillThreeRows(player);
        player.Load();
        EXPECT_EQ(player.movementSpeedLevel, c.level);
        // The speeds are 4, 5 and 6, so row n holds 4 + n; this ties the loaded level to the row
        // that is read.
        EXPECT_EQ(player.GiveMovementSpeedInfo().movementSpeed, 4.0f + float(c.level));
        EXPECT_EQ(player.magnetCapacityLevel, 1) << "a missing key keeps the authored level";
        EXPECT_EQ(log.Contains("\"MovementSpeedLevel\""), c.logged);
        EXPECT_EQ(int(log.lines().size()), c.logged ? 1 : 0);
    }
}

TEST_F(Records, OnlyTheFirstStaffRecordLoadsAndTamperedStaffLevelsAreClamped)
{
    Prefs::SetInt("StaffSpeedLevel", 1);
    // Level 7 against three capacity rows becomes 2, the row with capacity 6. The text stored for
    // the count leaves that level at 0.
    Prefs::SetInt("StaffCapacityLevel", 7);
    Prefs::SetString("StaffCountLevel", "lots");
    Data::StaffData staff;
    staff.staffSpeedLevels = {{3.0f, 0}, {3.5f, 200}};
    staff.staffCapacityLevels = {{2, 0}, {4, 200}, {6, 500}};
    staff.staffCountLevels = {{1, 0}, {2, 800}};
    engine::LogCapture log;
    staff.Load();
    EXPECT_EQ(staff.speedLevel, 1);
    EXPECT_EQ(staff.capacityLevel, 2);
    EXPECT_EQ(staff.countLevel, 0);
    EXPECT_EQ(staff.GiveCurrentCapacityInfo().capacity, 6);
    EXPECT_EQ(staff.GiveNextSpeedInfo().speed, 3.5f) << "past the last row reads the last row";
    EXPECT_TRUE(log.Contains("\"StaffCapacityLevel\""));
    EXPECT_TRUE(log.Contains("\"StaffCountLevel\""));
}

TEST_F(Records, MoneyLoadsAnyWholeNumberAndKeepsTheAuthoredAmountOtherwise)
{
    struct Case {
        std::variant<std::monostate, int, std::string> stored;
        int money;
    };
    // A balance has no table to bound it, so zero, negative and large integers load as they are. A
    // missing key (monostate) or text leaves the authored 40.
    const Case cases[] = {{std::monostate{}, 40}, {0, 0}, {-25, -25}, {2000000000, 2000000000}, {std::string("1e9"), 40}};
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        if (auto* i = std::get_if<int>(&c.stored)) Prefs::SetInt("Money", *i);
        if (auto* s = std::get_if<std::string>(&c.stored)) Prefs::SetString("Money", *s);
        Data::WalletData wallet;
        wallet.moneyAmount = 40;
        engine::LogCapture log;
        wallet.Load();
        EXPECT_EQ(wallet.moneyAmount, c.money);
    }
}

TEST(WalletData, AnAmountUpToTheBalanceIsAffordable)
{
    struct Case {
        int money, amount;
        bool affordable;
    };
    // The rule is amount <= money, with no special treatment of negative numbers: a balance of -10
    // cannot pay 0 but does cover -10.
    const Case cases[] = {{50, 50, true}, {49, 50, false}, {0, 0, true}, {0, -5, true}, {-10, 0, false}, {-10, -10, true}};
    for (const Case& c : cases) {
        Data::WalletData wallet;
        wallet.moneyAmount = c.money;
        EXPECT_EQ(wallet.IsThereAnyMoney(c.amount), c.affordable) << c.money << " vs " << c.amount;
    }
}

TEST_F(Records, AnAreaBlockLoadsWhenWellFormedAndOtherwiseKeepsTheAuthoredOne)
{
    struct Case {
        Stored stored;
        Data::AreaSavedData loaded;
        bool logged;
    };
    // Field order is free, but both fields must be present as integers that fit. A block is taken
    // whole or not at all: a text areaId also discards the good grinderLevel of 4, leaving the
    // authored {2, 1}.
    const Case cases[] = {
        {std::string(R"({"areaId":2,"grinderLevel":4})"), {2, 4}, false},
        {std::string(R"({"grinderLevel":4,"areaId":2})"), {2, 4}, false},
        {std::string(R"({"areaId":2)"), {2, 1}, true},
        {std::string(R"({"areaId":"2","grinderLevel":4})"), {2, 1}, true},
        {std::string(R"({"areaId":2,"grinderLevel":1.5})"), {2, 1}, true},
        {std::string(R"({"areaId":2,"grinderLevel":99999999999})"), {2, 1}, true},
        {std::string(R"({"areaId":2})"), {2, 1}, true},
        {std::string("[1,2]"), {2, 1}, true},
        {7, {2, 1}, true},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Put("AreaData2", c.stored);
        Data::AreaData area;
        area.areaId = 2;
        // The authored grinder level 1 differs from the 4 in the stored blocks, which makes a
        // fallback visible.
        area.myData = {2, 1};
        engine::LogCapture log;
        area.Load();
        EXPECT_EQ(area.myData, c.loaded);
        EXPECT_EQ(log.Contains("\"AreaData2\""), c.logged);
    }
}
