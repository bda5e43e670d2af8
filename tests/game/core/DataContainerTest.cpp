/*
 * Checks how the data container loads the saved game into the authored records and writes them
 * back. Loading happens as the container comes to life in Build, so a test puts its stored values
 * in Prefs first and reads the results from the records straight after. Each part of the save has
 * its own key: the ordered list of area names, a block for each area, the money and the levels.
 * Stored values that do not fit are repaired or ignored, and the records are saved at intervals,
 * at save points and on quitting.
 */
#include "game/core/DataContainer.h"

#include <memory>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/store/SavePoint.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/core/MoneyOnFloor.h"
#include "tests/support/GameFixture.h"

using engine::Prefs;
using General::DataContainer;

namespace {

// The authored records of a small factory with three areas, as a scene's asset holder
// keeps them.
struct Authored {
    Data::AreaData areas[3];
    Data::WalletData wallet;
    Data::PlayerData player;
    Data::StaffData staff[2];

    Authored()
    {
        for (int i = 0; i < 3; ++i) {
            // The stored area list refers to areas by this name, while the block's key is built
            // from the id.
            areas[i].name = "Area" + std::to_string(i);
            areas[i].areaId = i;
            areas[i].myData = {i, 0};
        }
        wallet.moneyAmount = 30;
        player.magnetCapacities = {{5, 0}, {8, 100}, {12, 300}};
        player.boxCapacities = {{3, 0}, {5, 150}};
        player.movementSpeeds = {{4.0f, 0}, {5.0f, 120}, {6.0f, 360}};
        for (auto& s : staff) {
            s.staffSpeedLevels = {{3.0f, 0}, {3.5f, 200}, {4.0f, 400}};
            s.staffCapacityLevels = {{2, 0}, {4, 200}};
            s.staffCountLevels = {{1, 0}, {2, 800}, {3, 1600}};
        }
    }
};

class DataContainerTest : public testing_support::GameFixture {
protected:
    Authored authored;

    // The records must outlive the quit, which saves them.
    ~DataContainerTest() override { app.Quit(); }

    DataContainer& Build()
    {
        // Holds the container back until the scope ends, after the records are wired below.
        // Without it the container would load before it has any records to load into.
        engine::Scene::BuildScope build(scene());
        auto& dc = scene().CreateObject("DataContainer").AddComponent<DataContainer>();
        for (auto& a : authored.areas) dc.areas.push_back(&a);
        dc.walletData = &authored.wallet;
        dc.playerData = &authored.player;
        dc.staffDatas = {&authored.staff[0], &authored.staff[1]};
        return dc;
    }
};

}  // namespace

TEST_F(DataContainerTest, PublishesItselfStartsAnalyticsAndFixesTheFrameRateAtStart)
{
    // Differ from the 150 and 0 the container sets, so that the change and its moment show.
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(1);
    DataContainer& dc = Build();
    EXPECT_EQ(DataContainer::dataContainer, &dc);
    EXPECT_TRUE(app.system<engine::Analytics>().isInitialized());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60) << "the frame rate is fixed when it starts, not when created";
    StepFrames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 150);
    EXPECT_EQ(engine::Time::vSyncCount(), 0);
    EXPECT_EQ(dc.GiveAreaDataByID(2), &authored.areas[2]);
    EXPECT_EQ(dc.GiveAreaDataByID(3), nullptr);
}

TEST_F(DataContainerTest, AFirstRunKeepsTheAuthoredStateAndItsQuitStoresEveryRecord)
{
    DataContainer& dc = Build();
    EXPECT_EQ(dc.areas.size(), 3u);
    EXPECT_EQ(authored.wallet.moneyAmount, 30);
    EXPECT_EQ(store.size(), 0u) << "loading writes nothing";
    // Changed after loading, so the 2 checked below proves that quitting stores the records'
    // current values.
    authored.player.movementSpeedLevel = 2;
    app.Quit();

    EXPECT_EQ(Prefs::GetString("AllAreas"), R"({"list":["Area0","Area1","Area2"]})");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Prefs::GetString("AreaData" + std::to_string(i)), R"({"areaId":)" + std::to_string(i) + R"(,"grinderLevel":0})");
    EXPECT_EQ(Prefs::GetInt("Money"), 30);
    EXPECT_EQ(Prefs::GetInt("MovementSpeedLevel"), 2);
    for (const char* key : {"MagnetCapacityLevel", "BoxCapacityLevel", "StaffSpeedLevel", "StaffCapacityLevel", "StaffCountLevel"})
        EXPECT_EQ(Prefs::KindOf(key), engine::StoredKind::Int) << key;
    // Three area blocks, the area list, the money and six levels: 11 keys. The two staff records
    // share one set of three level keys.
    EXPECT_EQ(store.size(), 3u + 1 + 1 + 6);
}

TEST_F(DataContainerTest, TheNextRunLoadsTheStoredListOfAreasMoneyAndLevels)
{
    // The stored order wins over the authored one. Area0 has no block stored, which is no fault:
    // it logs nothing.
    Prefs::SetString("AllAreas", R"({"list":["Area2","Area0","Area1"]})");
    Prefs::SetString("AreaData2", R"({"areaId":2,"grinderLevel":5})");
    Prefs::SetString("AreaData1", R"({"areaId":1,"grinderLevel":9})");
    Prefs::SetInt("Money", 1234);
    Prefs::SetInt("MagnetCapacityLevel", 2);
    Prefs::SetInt("StaffCountLevel", 2);
    engine::LogCapture log;
    DataContainer& dc = Build();
    EXPECT_EQ(dc.areas, (std::vector<Data::AreaData*>{&authored.areas[2], &authored.areas[0], &authored.areas[1]}));
    EXPECT_EQ(authored.areas[2].myData, (Data::AreaSavedData{2, 5}));
    EXPECT_EQ(authored.areas[1].myData, (Data::AreaSavedData{1, 9}));
    EXPECT_EQ(authored.wallet.moneyAmount, 1234);
    EXPECT_EQ(authored.player.magnetCapacityLevel, 2);
    EXPECT_EQ(authored.staff[0].countLevel, 2);
    EXPECT_EQ(authored.staff[1].countLevel, 2) << "a worker wired to the second record keeps its level too";
    // The message is built only if the check fails, so lines()[0] is not read when the log is
    // empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

TEST_F(DataContainerTest, BillsALastRunLeftOnTheFloorArePaidIntoTheWalletOnce)
{
    struct Case {
        const char* what;
        std::optional<int> money;
        std::optional<int> onFloor;   // unset: a text
        int expected;
        bool logged;
    };
    // 100 + 35 gives 135. 2147483600 + 500 would pass the largest int, so the sum stops at
    // 2147483647 instead of overflowing.
    const Case cases[] = {
        {"bills left by a kill", 100, 35, 135, false},
        {"a full wallet stops at the top", 2147483600, 500, 2147483647, false},
        {"a negative amount pays nothing", 100, -20, 100, true},
        {"a text pays nothing", 100, std::nullopt, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before stored, so each case starts from its own two keys.
        Prefs::DeleteAll();
        Prefs::SetInt("Money", *c.money);
        if (c.onFloor)
            Prefs::SetInt(General::MoneyOnFloor::kStoredKey, *c.onFloor);
        else
            Prefs::SetString(General::MoneyOnFloor::kStoredKey, "lots");
        engine::LogCapture log;
        DataContainer& dc = Build();
        EXPECT_EQ(authored.wallet.moneyAmount, c.expected);
        EXPECT_EQ(Prefs::GetInt("Money"), c.expected) << "stored at once, in the same batch as the floor's emptying";
        // With the key gone the next load cannot pay the same bills again; a bad value is removed
        // as well.
        EXPECT_FALSE(Prefs::HasKey(General::MoneyOnFloor::kStoredKey));
        EXPECT_EQ(log.Contains("MoneyOnFloor"), c.logged);
        // Switches this case's container off before the next case builds another over the same
        // records.
        dc.gameObject().SetActive(false);
    }
}

TEST_F(DataContainerTest, AStoredAreaListIsMendedToNameEveryAuthoredAreaOnce)
{
    struct Case {
        std::string stored;
        std::vector<int> order;   // indices of the authored areas
        const char* repair;
    };
    // Two million repeats of Area0 and one Area1, with Area2 absent, for the real load further
    // down.
    std::string twoMillion = R"({"list":[)";
    for (int i = 0; i < 2000000; ++i) twoMillion += R"("Area0",)";
    twoMillion += R"("Area1"]})";
    const Case cases[] = {
        {R"({"list":["Area0","Area7","Area1","Area2"]})", {0, 1, 2}, R"(list[1] "Area7" names no area record, dropped)"},
        {R"({"list":["Area1","Area1","Area0","Area1","Area2"]})", {1, 0, 2}, "2 repeated entries dropped"},
        // A save from before area 2 was authored.
        {R"({"list":["Area1","Area0"]})", {1, 0, 2}, R"("Area2" was missing, added)"},
    };
    // Missing areas are appended, so a list of Area1 and Area0 becomes 1, 0, 2.
    std::vector<Data::AreaData*> known = {&authored.areas[0], &authored.areas[1], &authored.areas[2]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string fault;
        // Success hands back the areas with a text of the repairs made; fault is for a list that
        // cannot be used at all.
        auto stored = DataContainer::AreasFromJson(c.stored, known, fault);
        ASSERT_TRUE(stored) << fault;
        std::vector<Data::AreaData*> expected;
        for (int i : c.order) expected.push_back(known[size_t(i)]);
        EXPECT_EQ(stored->areas, expected);
        EXPECT_NE(stored->repairs.find(c.repair), std::string::npos) << stored->repairs;
    }

    // Repeats and a huge list in a real load: one line each, and the next save is sound.
    Prefs::SetString("AllAreas", twoMillion);
    Prefs::SetString("AreaData1", R"({"areaId":1,"grinderLevel":2})");
    engine::LogCapture log;
    DataContainer& dc = Build();
    EXPECT_EQ(dc.areas.size(), 3u);
    EXPECT_EQ(authored.areas[1].myData, (Data::AreaSavedData{1, 2})) << "blocks have keys of their own";
    // The repeats are reported in one line together; a line for each would flood the log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("far more than"), std::string::npos) << log.lines()[0].text;
    // Past one save interval, so the mended list replaces the long text in the store.
    Step(DataContainer::kSaveInterval + 0.1);
    EXPECT_EQ(Prefs::GetString("AllAreas"), R"({"list":["Area0","Area1","Area2"]})");
}

TEST_F(DataContainerTest, AStoredAreaListThatIsNoListKeepsTheAuthoredList)
{
    struct Case {
        const char* stored;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"list":["Area0",3]})", "list[1]"},
        {R"({"list":"Area0"})", "list"},
        {R"({"list":["Area0")", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string fault;
        std::vector<Data::AreaData*> known = {&authored.areas[0], &authored.areas[1]};
        EXPECT_FALSE(DataContainer::AreasFromJson(c.stored, known, fault)) << c.stored;
        // The fault has to name the spot, such as list[1] for the number 3 among the names.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
    // The same kind of broken text through a real load leaves the three authored areas in place.
    Prefs::SetString("AllAreas", R"({"list":["Area0")");
    DataContainer& dc = Build();
    EXPECT_EQ(dc.areas.size(), 3u);
}

TEST_F(DataContainerTest, AnAreaBlockNamingAnotherAreaOrAGrinderLevelBeyondItsTableIsRepaired)
{
    // Three levels make 0 to 2 the valid range: 999 becomes 2 and -4 becomes 0.
    for (auto& a : authored.areas) a.grinderLevelCount = 3;
    // Differs from the stored level 0, so the check can tell the authored block from the stored
    // one.
    authored.areas[0].myData = {0, 1};
    Prefs::SetString("AreaData0", R"({"areaId":3,"grinderLevel":0})");
    Prefs::SetString("AreaData1", R"({"areaId":1,"grinderLevel":999})");
    Prefs::SetString("AreaData2", R"({"areaId":2,"grinderLevel":-4})");
    // A sound list, so the three log lines expected below come from the blocks alone.
    Prefs::SetString("AllAreas", R"({"list":["Area0","Area1","Area2"]})");
    engine::LogCapture log;
    Build();
    EXPECT_EQ(authored.areas[0].myData, (Data::AreaSavedData{0, 1})) << "the authored block is kept";
    EXPECT_EQ(authored.areas[1].myData, (Data::AreaSavedData{1, 2}));
    EXPECT_EQ(authored.areas[2].myData, (Data::AreaSavedData{2, 0}));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains(R"("AreaData0" names area 3, not 0)"));
    EXPECT_TRUE(log.Contains(R"("AreaData1" has grinder level 999, outside 0..2; using 2)"));
    Step(DataContainer::kSaveInterval + 0.1);
    EXPECT_EQ(Prefs::GetString("AreaData0"), R"({"areaId":0,"grinderLevel":1})") << "repaired in the save too";
}

TEST_F(DataContainerTest, ProgressReachesTheStoreWhilePlayingAndAtEverySavePoint)
{
    Build();
    Step(0.1);
    EXPECT_FALSE(Prefs::HasKey("AllAreas")) << "nothing written before the first interval";
    authored.wallet.moneyAmount = 77;
    // 0.1 s have passed already, so this step ends 0.1 s beyond the first interval.
    Step(DataContainer::kSaveInterval);
    EXPECT_EQ(Prefs::GetInt("Money"), 77);
    EXPECT_TRUE(Prefs::HasKey("AllAreas"));
    EXPECT_TRUE(Prefs::HasKey("AreaData2"));

    // Paused: game time stands still, the saves go on.
    engine::Time::SetTimeScale(0);
    authored.player.boxCapacityLevel = 1;
    // Counted in frames of 0.02 s, as game time does not advance here; the two extra frames carry
    // it past the interval.
    StepFrames(int(DataContainer::kSaveInterval / 0.02) + 2);
    EXPECT_EQ(Prefs::GetInt("BoxCapacityLevel"), 1);
    engine::Time::SetTimeScale(1);

    authored.staff[0].speedLevel = 2;
    engine::SavePoint::Reach();
    EXPECT_EQ(Prefs::GetInt("StaffSpeedLevel"), 2) << "at once, not at the next interval";
}

TEST_F(DataContainerTest, OpenCloseJoystickHidesAndSilencesTheStickThenRestoresIt)
{
    DataContainer& dc = Build();
    auto& stick = scene().CreateObject("Joystick").AddComponent<engine::FloatingJoystick>();
    auto& ring = stick.gameObject().AddComponent<engine::Image>();
    auto& knob = scene().CreateObject("Knob", &stick.gameObject()).AddComponent<engine::Image>();
    dc.joystickImages = {&ring, &knob};

    dc.OpenCloseJoystick(false);
    // Silence and invisibility are separate: the component is switched off to stop input, and the
    // images are made transparent by colour.
    EXPECT_FALSE(stick.enabled());
    for (engine::Image* image : dc.joystickImages) EXPECT_EQ(image->color, engine::Vec4(0, 0, 0, 0));
    dc.OpenCloseJoystick(true);
    EXPECT_TRUE(stick.isActiveAndEnabled());
    for (engine::Image* image : dc.joystickImages) EXPECT_EQ(image->color, engine::Vec4(1, 1, 1, 1));
}
