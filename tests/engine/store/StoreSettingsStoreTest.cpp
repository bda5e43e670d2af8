/*
 * Exercises the settings store against real SQLite files in temporary folders. Values set through
 * the store are held in memory and written in batches; the tests then look at the file
 * independently through RawSettings or the SQLite API, or reopen it in another store. Many inner
 * blocks exist only to close a store, because closing writes what is still pending. Other cases
 * first prepare a damaged, foreign, locked, newer or read-only file, then check what the store
 * reads, whether it says it is writable, and what it logs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/log/Notices.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/StoreFiles.h"

using engine::SettingsStore;
using engine::StoredKind;
using testing_support::RawExec;
using testing_support::RawSettings;
using testing_support::TempFolder;

namespace {

// Holds a quote, a closing bracket and a comment marker, so it comes back unchanged only if keys
// and values are bound or escaped, not pasted into the SQL. It is used as both key and value.
const std::string kSqlKey = "x'); DROP TABLE settings; --\"";

// Opens in binary and copies through stream buffer iterators, which skip no whitespace, so the
// result is exact. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written before the caller goes on.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files in `folder` whose name starts with `prefix`.
std::vector<std::string> FilesStartingWith(const TempFolder& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    // The iteration order is unspecified; the callers check the number of matches before they use
    // the first one.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    return found;
}

}  // namespace

TEST(SettingsStore, ValuesSurviveReopeningAsIntegerAndTextRows)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    {
        // There is no explicit Flush: leaving the block has to write the nine values.
        SettingsStore store(path);
        store.SetInt("Money", 125);
        store.SetInt("Debt", -40);
        store.SetInt("Max", INT_MAX);
        store.SetInt("Min", INT_MIN);
        store.SetString("AreaData3", R"({"areaId":3,"grinderLevel":0})");
        store.SetString("Empty", "");
        store.SetString("Name", "Grüße 🚗");
        store.SetString(kSqlKey, kSqlKey);
        store.SetInt("", 7);
    }

    auto rows = RawSettings(path);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows["Money"].type, "integer");
    EXPECT_EQ(rows["Min"].text, "-2147483648");
    EXPECT_EQ(rows["AreaData3"].type, "text");
    EXPECT_EQ(rows["AreaData3"].text, R"({"areaId":3,"grinderLevel":0})");
    EXPECT_EQ(rows[kSqlKey].text, kSqlKey);

    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("Money"), 125);
    EXPECT_EQ(store.GetInt("Debt"), -40);
    EXPECT_EQ(store.GetInt("Max"), INT_MAX);
    EXPECT_EQ(store.GetInt("Min"), INT_MIN);
    EXPECT_EQ(store.GetString("Name"), "Grüße 🚗");
    EXPECT_EQ(store.GetString(kSqlKey), kSqlKey);
    EXPECT_EQ(store.GetInt(""), 7);
    EXPECT_TRUE(store.Has("Empty"));
    EXPECT_EQ(store.KindOf("Empty"), StoredKind::String);
    EXPECT_EQ(store.GetString("Empty", "fallback"), "");
}

TEST(SettingsStore, AKeyKeepsOneKindAndTheOtherKindReadsTheDefault)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    {
        SettingsStore store(path);
        store.SetString("Haptic", "1");
        store.SetInt("Haptic", 1);   // replaces the string
        store.SetInt("Sound", 0);
        store.SetString("Sound", "off");

        EXPECT_EQ(store.KindOf("Haptic"), StoredKind::Int);
        // There is no conversion between kinds: the integer 1 is not handed out as "1", so the
        // caller's default comes back. The same holds for "off" read as an integer below.
        EXPECT_EQ(store.GetString("Haptic", "none"), "none");
        EXPECT_EQ(store.GetInt("Sound", 5), 5);
        EXPECT_EQ(store.KindOf("Missing"), StoredKind::None);
        EXPECT_EQ(store.GetInt("Missing"), 0);
        EXPECT_EQ(store.GetString("Missing"), "");
        EXPECT_FALSE(store.Has("Missing"));
    }
    auto rows = RawSettings(path);
    EXPECT_EQ(rows["Haptic"].type, "integer");
    EXPECT_EQ(rows["Sound"].type, "text");
}

TEST(SettingsStore, DeletingAKeyOrEverythingReachesTheFile)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    {
        SettingsStore store(path);
        for (const char* key : {"A", "B", "C"}) store.SetInt(key, 1);
        // Puts the three rows in the file first, so that deleting B has to remove a stored row and
        // not just cancel a pending change.
        ASSERT_TRUE(store.Flush());
        store.Delete("B");
    }
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.Has("A"));
        EXPECT_FALSE(store.Has("B"));
        EXPECT_EQ(RawSettings(path).count("B"), 0u);

        // Cleared and refilled within one batch: only the new key is left.
        store.DeleteAll();
        store.SetString("D", "new");
        EXPECT_EQ(store.size(), 1u);
    }
    auto rows = RawSettings(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["D"].text, "new");
}

TEST(SettingsStore, ChangesWaitAQuarterSecondAndGoOutInOneBatch)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    double now = 10.0;
    // The store takes its time from this lambda, so the test moves the clock by changing `now`
    // without waiting.
    SettingsStore store(path, [&] { return now; });

    now = 10.05;
    for (int i = 0; i < 500; ++i) store.SetInt("Key" + std::to_string(i), i);
    EXPECT_FALSE(store.FlushIfDue());
    now = 10.24;
    EXPECT_FALSE(store.FlushIfDue());
    EXPECT_TRUE(RawSettings(path).empty());

    // The interval runs from opening at 10.0, not from the first change at 10.05, so the batch is
    // due at 10.25. These values are exact in binary, so the comparison at the limit does not
    // suffer from rounding.
    now = 10.25;
    EXPECT_TRUE(store.FlushIfDue());
    EXPECT_EQ(store.batchesWritten(), 1);
    EXPECT_FALSE(store.hasPendingChanges());
    auto rows = RawSettings(path);
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(rows["Key499"].text, "499");

    // The next batch waits a full interval after that write.
    now = 10.30;
    store.SetInt("Key0", -1);
    store.SetInt("Key1", 1);   // unchanged: nothing to write for it
    EXPECT_FALSE(store.FlushIfDue());
    // Due again exactly 0.25 after the write at 10.25. The attempt at 10.30 was only 0.05 after
    // it.
    now = 10.50;
    EXPECT_TRUE(store.FlushIfDue());
    EXPECT_EQ(store.batchesWritten(), 2);
    EXPECT_EQ(RawSettings(path)["Key0"].text, "-1");

    now = 20.0;
    EXPECT_FALSE(store.FlushIfDue()) << "nothing pending, nothing written";
    EXPECT_EQ(store.batchesWritten(), 2);
}

TEST(SettingsStore, ABrokenFileIsMovedAsideAndPlayStartsFresh)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* fault;   // part of the log line
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, std::string(3000, '\x5a') + "not a save"); },
         "not a database"},
        {"another program's database",
         [](const std::string& p) { RawExec(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); }, "no settings table"},
        {"a settings table of another shape",
         [](const std::string& p) { RawExec(p, "CREATE TABLE settings(id INTEGER PRIMARY KEY, key TEXT, value)"); },
         "other columns"},
        {"a damaged page",
         [](const std::string& p) {
             {
                 // The inner block closes the store, so the rows are in the main file before its
                 // bytes are read and altered.
                 SettingsStore good(p);
                 for (int i = 0; i < 400; ++i) good.SetString("Key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 8192u);
             // With 4096-byte pages this hits the second page, sparing its first 8 bytes. The file
             // header stays intact, so the file still looks like a database and the damage shows
             // only when its pages are examined.
             for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\xff';
             WriteBytes(p, bytes);
         },
         "cannot use"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("save.db");
        c.make(path);
        const std::string original = ReadBytes(path);

        // Created after the case is prepared, so lines logged while making the file are not
        // counted.
        engine::LogCapture log;
        std::optional<SettingsStore> store(std::in_place, path);
        ASSERT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path)) << log.lines()[0].text;
        EXPECT_TRUE(log.Contains(c.fault)) << log.lines()[0].text;

        auto moved = FilesStartingWith(folder, "save.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the bad file is kept byte for byte";
        EXPECT_TRUE(log.Contains(moved[0]));

        EXPECT_TRUE(store->isWritable());
        EXPECT_EQ(store->size(), 0u);
        store->SetInt("Money", 10);
        // Closes the store, which writes Money, so that the next line reads it from the fresh file
        // and not from memory.
        store.reset();
        EXPECT_EQ(SettingsStore(path).GetInt("Money"), 10);
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the bad file is kept byte for byte";
    }
}

TEST(SettingsStore, AFolderThatCannotBeWrittenKeepsPlayInMemory)
{
    TempFolder folder;
    const std::string blocker = folder.File("data");
    // A regular file stands where a folder is needed, so the path fails for every user, root
    // included, which a permission bit would not ensure.
    WriteBytes(blocker, "a file where the data folder should be");
    const std::string path = blocker + "/save.db";

    engine::LogCapture log;
    SettingsStore store(path);
    EXPECT_FALSE(store.isWritable());
    ASSERT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("cannot write '" + path + "'"));
    EXPECT_TRUE(log.Contains("memory only"));

    store.SetInt("Money", 30);
    EXPECT_EQ(store.GetInt("Money"), 30);
    EXPECT_FALSE(store.Flush());
    // In memory-only mode changes are not queued, so nothing stays pending although Flush reports
    // failure. A temporary write failure, tested next, keeps them.
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(ReadBytes(blocker), "a file where the data folder should be");
}

TEST(SettingsStore, AFailedWriteKeepsTheChangesAndIsTriedAgain)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    SettingsStore store(path);

    // Another program holds the write lock for a while.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The exclusive transaction on a second connection keeps the store from writing until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    store.SetInt("Money", 55);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 1) << "one line per run of failures";
    EXPECT_TRUE(log.Contains(path));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Money is not set again, so the value has to come from the changes kept through both
    // failures.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_EQ(RawSettings(path)["Money"].text, "55");
}

TEST(SettingsStore, HandEditedRowsOfOtherTypesReadAsMissingUntilSetAgain)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    { SettingsStore(path).SetInt("Money", 5); }
    // SQLite accepts a value of any type in this column. 4294967296 is 2^32, which fits its 64-bit
    // integers but not an int, so it is refused along with the real number and the blob.
    ASSERT_TRUE(RawExec(path, "INSERT INTO settings VALUES('Real', 2.5), ('Huge', 4294967296), ('Blob', x'00ff')"));

    engine::LogCapture log;
    {
        SettingsStore store(path);
        EXPECT_EQ(store.GetInt("Money"), 5);
        for (const char* key : {"Real", "Huge", "Blob"}) {
            EXPECT_FALSE(store.Has(key)) << key;
            EXPECT_TRUE(log.Contains(std::string("key '") + key + "'")) << key;
        }
        // Both keys read as missing, yet their rows are still in the file: setting has to replace
        // such a row and deleting has to remove it.
        store.SetInt("Huge", 1);
        store.Delete("Blob");
    }
    auto rows = RawSettings(path);
    EXPECT_EQ(rows["Huge"].text, "1");
    EXPECT_EQ(rows.count("Blob"), 0u);
    EXPECT_EQ(rows["Real"].type, "real") << "left as it is until the game sets it";
}

TEST(SettingsStore, AValueColumnWithADeclaredTypeIsRebuiltAndItsValuesReadByContent)
{
    struct Case {
        const char* type;
        int version;   // the file's layout
    };
    // A declared column type makes SQLite convert what is stored: TEXT keeps 125 as the text
    // '125', while REAL keeps it as 125.0. The store has to recover the integer in each case.
    for (const Case c : {Case{"TEXT", 0}, Case{"TEXT", 1}, Case{"INTEGER", 1}, Case{"REAL", 0}}) {
        SCOPED_TRACE(std::string(c.type) + " at layout " + std::to_string(c.version));
        TempFolder folder;
        const std::string path = folder.File("save.db");
        ASSERT_TRUE(RawExec(path, std::string("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value ") + c.type +
                                      " NOT NULL); PRAGMA user_version = " + std::to_string(c.version)));
        ASSERT_TRUE(RawExec(path, R"(INSERT INTO settings VALUES('Money', 125), ('Debt', -40), ('Lead', '007'),
                                     ('AreaData3', '{"areaId":3,"grinderLevel":0}'))"));

        engine::LogCapture log;
        {
            SettingsStore store(path);
            EXPECT_EQ(store.GetInt("Money"), 125);
            EXPECT_EQ(store.GetInt("Debt"), -40);
            // Checked only for TEXT, because an INTEGER or REAL column has already turned '007'
            // into the number 7 on insertion, and the zeros cannot be recovered.
            if (std::string(c.type) == "TEXT") EXPECT_EQ(store.GetString("Lead"), "007") << "not a plain number: stays text";
            EXPECT_EQ(store.GetString("AreaData3"), R"({"areaId":3,"grinderLevel":0})");
            store.SetInt("Money", 130);
        }
        ASSERT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("declared its value column ") + c.type)) << log.lines()[0].text;
        auto rows = RawSettings(path);
        EXPECT_EQ(rows["Money"].type, "integer");
        EXPECT_EQ(rows["Money"].text, "130");

        // Opened on the file the first store rebuilt. A second repair would log again, so an empty
        // log shows that the new table was stored.
        engine::LogCapture again;
        EXPECT_EQ(SettingsStore(path).GetInt("Money"), 130);
        EXPECT_TRUE(again.lines().empty()) << "repaired once, for good";
    }
}

TEST(SettingsStore, AnOlderLayoutIsBroughtUpToDateAndANewerOneIsLeftAlone)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    // No user_version is set, and SQLite reports 0 for such a file, which makes this layout 0.
    ASSERT_TRUE(RawExec(path, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                              "INSERT INTO settings VALUES('Money', 5)"));
    {
        engine::LogCapture log;
        SettingsStore store(path);
        EXPECT_EQ(store.GetInt("Money"), 5);
        EXPECT_TRUE(log.Contains("brought from layout 0 to 1"));
    }
    { SettingsStore fresh(folder.File("fresh.db")); }
    // A migrated file and a new one have to end with the same version number, or one of them would
    // be migrated again on the next opening.
    for (const char* file : {"save.db", "fresh.db"}) {
        sqlite3* db = nullptr;
        sqlite3_open(folder.File(file).c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), SettingsStore::kLayoutVersion) << file;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    ASSERT_TRUE(RawExec(path, "PRAGMA user_version = 99"));
    engine::LogCapture log;
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(store.GetInt("Money"), 5) << "still read for this run";
        // Accepted while the store is open, but not writable means it must never reach the file,
        // as the last check confirms.
        store.SetInt("Money", 6);
    }
    EXPECT_TRUE(log.Contains("newer version of the game (layout 99"));
    EXPECT_EQ(RawSettings(path)["Money"].text, "5") << "left as it is";
}

TEST(SettingsStore, ReadOnlySideFilesLeftByARunOnAReadOnlySaveAreRecovered)
{
    if (::geteuid() == 0) {
        // Root writes read-only files, so the fault cannot happen as root: this test runs
        // again in a process of the unprivileged user "nobody".
        const pid_t child = ::fork();
        if (child == 0) {
            // The group is changed first, because the process may no longer change it once it has
            // given up root. Exit code 77 marks a failed set-up, which the parent turns into a
            // skip; any other non-zero code counts as a test failure.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
            // The child starts this same binary again with only this test. No longer root, it
            // passes over this branch and runs the body below.
            const std::string filter = "--gtest_filter=SettingsStore.ReadOnlySideFilesLeftByARunOnAReadOnlySaveAreRecovered";
            ::execl("/proc/self/exe", "test_engine_core", filter.c_str(), static_cast<char*>(nullptr));
            ::_exit(77);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as an unprivileged user here";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as nobody failed";
        return;
    }
    TempFolder folder;
    const std::string path = folder.File("save.db");
    { SettingsStore(path).SetInt("Money", 40); }

    // A run on the read-only save, with a second reader keeping the side files in place.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // SQLite removes the -wal and -shm files when the last connection closes, so this one stays
    // open while the store comes and goes.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_exec(reader, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr);
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(store.GetInt("Money"), 40);
    }
    sqlite3_close(reader);
    // Creates empty side files where none were left, so the next step always finds both.
    for (const char* side : {"-wal", "-shm"})
        if (!std::filesystem::exists(path + side)) WriteBytes(path + side, "");
    for (const char* side : {"-wal", "-shm"}) std::filesystem::permissions(path + side, std::filesystem::perms::owner_read);

    // Only the save itself becomes writable again. The side files stay read-only, which would
    // block writing unless the store deals with them.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    engine::LogCapture log;
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.GetInt("Money"), 40);
        store.SetInt("Money", 45);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(log.Contains("left read-only by an earlier run"));
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(SettingsStore(path).GetInt("Money"), 45);
}

TEST(SettingsStore, BackupsRotateAndExportAndImportCarryTheWholeStore)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    SettingsStore store(path);
    std::string fault;
    // The four runs save 10, 20, 30 and 40 and three backups are kept: 40 is in the first, 30 in
    // the second, 20 in the third, and 10 has dropped out.
    for (int run = 1; run <= 4; ++run) {
        store.SetInt("Money", run * 10);   // pending: the backup writes it first
        ASSERT_TRUE(store.RotateBackups(3, fault)) << fault;
    }
    EXPECT_FALSE(std::filesystem::exists(store.BackupPath(4)));
    EXPECT_EQ(RawSettings(store.BackupPath(1))["Money"].text, "40");
    EXPECT_EQ(RawSettings(store.BackupPath(3))["Money"].text, "20");
    EXPECT_FALSE(std::filesystem::exists(store.BackupPath(1) + "-wal")) << "a backup stands alone";

    const std::string exported = folder.File("moved.db");
    store.SetString("AllAreas", R"({"list":["Area0"]})");
    ASSERT_TRUE(store.ExportTo(exported, fault)) << fault;
    EXPECT_FALSE(store.ExportTo(path, fault)) << "never over the save itself";
    EXPECT_EQ(RawSettings(exported)["AllAreas"].text, R"({"list":["Area0"]})");

    // Neither this change nor the deletion was flushed. The import has to replace them as well, or
    // 999 would survive it.
    store.SetInt("Money", 999);
    store.Delete("AllAreas");
    ASSERT_TRUE(store.ImportFrom(exported, fault)) << fault;
    EXPECT_EQ(store.GetInt("Money"), 40);
    EXPECT_EQ(store.GetString("AllAreas"), R"({"list":["Area0"]})");
    store.SetInt("Money", 41);
    ASSERT_TRUE(store.Flush());
    // After an import the store still writes to its own path, not to the file it read from.
    EXPECT_EQ(RawSettings(path)["Money"].text, "41");

    // A file that is not a store is refused and nothing changes.
    WriteBytes(folder.File("junk.db"), std::string(5000, 'j'));
    engine::LogCapture log;
    EXPECT_FALSE(store.ImportFrom(folder.File("junk.db"), fault));
    EXPECT_FALSE(store.ImportFrom(folder.File("missing.db"), fault));
    EXPECT_EQ(store.GetInt("Money"), 41);
    EXPECT_TRUE(FilesStartingWith(folder, "junk.db.corrupt").empty()) << "the source is only read";
}

TEST(SettingsStore, TheJournalStaysWithinAFewTimesTheSaveHoweverLongThePlay)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    double now = 0;
    SettingsStore store(path, [&] { return now; });
    // Half an hour of play: four batches a second, each changing a few keys of a save of 40.
    for (int batch = 0; batch < 2 * 3600; ++batch) {
        // The step runs from 1 to 7, so a batch sets between 40 keys and 6 (0, 7, 14, 21, 28 and
        // 35). Key0 is in every batch, and its letter differs from the one before, so there is
        // always something to write and FlushIfDue has to return true.
        for (int key = 0; key < 40; key += (batch % 7) + 1)
            store.SetString("Key" + std::to_string(key), std::string(200, char('a' + (batch + key) % 26)));
        now += SettingsStore::kWriteInterval;
        ASSERT_TRUE(store.FlushIfDue());
    }
    const auto save = std::filesystem::file_size(path);
    // Measured while the store is open, because closing the last connection removes the journal.
    const auto journal = std::filesystem::file_size(path + "-wal");
    EXPECT_LE(journal, 2u * SettingsStore::kWalBytes) << "save " << save;
    EXPECT_LE(journal, 8 * save);
}

TEST(SettingsStore, ASaveThatWillNotBeKeptOrWrittenIsANoticeForThePlayer)
{
    TempFolder folder;
    // Notices are static and shared by the whole test process, so what earlier tests left has to
    // be cleared.
    engine::Notices::Clear();
    {
        const std::string path = folder.File("newer.db");
        ASSERT_TRUE(RawExec(path, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); PRAGMA user_version = 99"));
        SettingsStore store(path);
        ASSERT_TRUE(engine::Notices::HasPending());
        EXPECT_NE(engine::Notices::Oldest().find("newer version"), std::string::npos) << engine::Notices::Oldest();
        // Takes the notice away so that the check after the next opening sees only what that
        // opening adds.
        engine::Notices::Acknowledge();
    }
    const std::string path = folder.File("save.db");
    SettingsStore store(path);
    EXPECT_FALSE(engine::Notices::HasPending()) << "a save that opens is nothing to tell";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Three failures in a row have to produce a single notice; a second one would still be pending
    // after the Acknowledge below.
    for (int attempt = 0; attempt < 3; ++attempt) {
        store.SetInt("Money", attempt);
        EXPECT_FALSE(store.Flush());
    }
    ASSERT_TRUE(engine::Notices::HasPending());
    EXPECT_NE(engine::Notices::Oldest().find("cannot be written to '" + path + "' right now"), std::string::npos);
    engine::Notices::Acknowledge();
    EXPECT_FALSE(engine::Notices::HasPending()) << "one notice for a run of failures";
    // The lock is released before `store` goes out of scope, so its closing write is not blocked.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
