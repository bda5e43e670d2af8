/*
 * Runs the static Prefs interface bound to a SettingsStore on a real file, with the application's
 * frames driving the delayed writes. RawSettings reads the file independently, which separates
 * what Prefs holds in memory from what has reached the disk. The cases cover batching while
 * paused, the final write at quit, and the return to memory once the store is closed.
 */
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StoreFiles.h"

using engine::Prefs;
using engine::SettingsStore;
using testing_support::RawSettings;

namespace {

// Saves its progress when switched off, as the game's records do at quit.
class SavesOnDisable : public engine::Component {
protected:
    void OnDisable() override { Prefs::SetInt("Money", 999); }
};

class PrefsOnFile : public testing_support::SceneFixture {
protected:
    testing_support::TempFolder folder;
    std::string path = folder.File("save.db");
    // Declared after `folder` and `path`, so it is built once the path exists and closed before
    // the folder object is destroyed.
    std::optional<SettingsStore> store{std::in_place, path};

    PrefsOnFile() { Prefs::Bind(&*store); }
};

}  // namespace

TEST_F(PrefsOnFile, WritesBehindOnUnscaledFramesEvenWhilePaused)
{
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 200; ++i) Prefs::SetInt("Grinder" + std::to_string(i) + "Level", i);
    Prefs::SetString("AreaData0", R"({"areaId":0,"grinderLevel":0})");

    app.Frame(0.1f);
    app.Frame(0.1f);
    EXPECT_TRUE(RawSettings(path).empty()) << "0.2 s in: still batching";

    // This frame brings the time to 0.3 s, past the quarter second, and all 201 changes go out as
    // one batch.
    app.Frame(0.1f);
    auto rows = RawSettings(path);
    EXPECT_EQ(rows.size(), 201u);
    EXPECT_EQ(rows["Grinder199Level"].text, "199");
    EXPECT_EQ(store->batchesWritten(), 1);

    Prefs::DeleteKey("Grinder0Level");
    app.Frame(0.1f);
    EXPECT_EQ(RawSettings(path).count("Grinder0Level"), 1u) << "the next batch waits its quarter second";
    app.Frame(0.2f);
    EXPECT_EQ(RawSettings(path).count("Grinder0Level"), 0u);
    EXPECT_EQ(store->batchesWritten(), 2);
}

TEST_F(PrefsOnFile, QuitWritesWhatComponentsSaveAsTheyAreSwitchedOff)
{
    scene().CreateObject("Container").AddComponent<SavesOnDisable>();
    Prefs::SetInt("CarCount", 4);
    app.Frame(0.02f);
    EXPECT_TRUE(RawSettings(path).empty());

    app.Quit();
    auto rows = RawSettings(path);
    EXPECT_EQ(rows["CarCount"].text, "4");
    // Money is set only while quitting, so the last write has to come after the components are
    // disabled.
    EXPECT_EQ(rows["Money"].text, "999");
}

TEST_F(PrefsOnFile, AClosedStoreHandsPrefsBackToMemory)
{
    Prefs::SetInt("Sound", 1);
    // Closing writes the pending Sound = 1, as the last line confirms, and also unbinds Prefs,
    // since nothing here calls Bind again.
    store.reset();

    EXPECT_FALSE(Prefs::HasKey("Sound")) << "the closed file's values are not read any more";
    Prefs::SetInt("Sound", 0);
    EXPECT_EQ(Prefs::KindOf("Sound"), engine::StoredKind::Int);
    EXPECT_EQ(Prefs::GetInt("Sound", 7), 0);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Sound"));
    EXPECT_EQ(RawSettings(path)["Sound"].text, "1");
}
