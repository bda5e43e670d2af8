/*
 * Exercises a key-value settings store kept in an SQLite file, both through its own calls and by
 * reading the table directly. Many tests put the store in an inner block: its destructor writes
 * the pending changes, so the file must not be inspected or reopened before the block closes. The
 * other tests flush by hand or drive a fake clock to control when a batch goes out. Failures are
 * brought about with real files and a real second connection, and checked through the captured log
 * as well as the store's state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/StoreFiles.h"

using engine::SettingsStore;
using engine::StoredKind;
using testing_support::RawExec;
using testing_support::RawSettings;
using testing_support::TempFolder;

namespace {

// The quote, bracket and trailing dashes would end or alter a statement that was put together from
// text. Using it as key and as value shows that both travel as data.
const std::string kSqlKey = "x'); DROP TABLE settings; --\"";

// A file that cannot be opened reads as an empty string. Binary mode keeps line ends untranslated,
// which the byte-for-byte comparisons rely on.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file when this returns.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files in `folder` whose name starts with `prefix`.
std::vector<std::string> FilesStartingWith(const TempFolder& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a starts-with test.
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
    // Five integers and four strings; the empty key counts as a row like the others.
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
    // A stored empty string is a value, not a gap: the key exists, has a kind, and the fallback is
    // not used.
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
        // Nothing is converted between kinds. "Haptic" now holds the integer 1 and reads as "none"
        // when asked for as a string, and "Sound" holds "off" and gives back the default 5.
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
        // Puts "B" into the file first, so the deletion below has to remove a stored row and not
        // just drop a change that was still waiting.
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
    // The store reads the time through a reference to `now`, so each assignment below moves its
    // clock. `now` is declared first and therefore outlives the store.
    SettingsStore store(path, [&] { return now; });

    now = 10.05;
    for (int i = 0; i < 500; ++i) store.SetInt("Key" + std::to_string(i), i);
    EXPECT_FALSE(store.FlushIfDue());
    // The interval runs from the opening at 10.0, not from the changes at 10.05: 10.24 is still
    // too early and 10.25 is due. The quarter-second values are exact in binary, so the boundary
    // can be tested without a tolerance.
    now = 10.24;
    EXPECT_FALSE(store.FlushIfDue());
    EXPECT_TRUE(RawSettings(path).empty());

    now = 10.25;
    EXPECT_TRUE(store.FlushIfDue());
    // All 500 changes count as a single batch.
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
    // The last write was at 10.25, so the next is due at 10.50, although the change itself has
    // waited just 0.2 seconds.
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
    // Each case leaves a file the store cannot use, going from bytes that are no database at all
    // to a proper settings table with damaged content. The last field is the wording that tells
    // these faults apart in the log.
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
                 // The inner block closes this store, so its 400 rows are in the file before the
                 // bytes are read back.
                 SettingsStore good(p);
                 for (int i = 0; i < 400; ++i) good.SetString("Key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = ReadBytes(p);
             // Makes sure the range overwritten below lies inside the file.
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites offsets 4104 to 4295. The first 4096 bytes, with the SQLite header, stay
             // as they were, so the file still looks like a database from its start.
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
        // Taken before the store opens the file, to compare with the copy that is moved aside.
        const std::string original = ReadBytes(path);

        engine::LogCapture log;
        // The optional lets the test end this store with reset(), which writes its changes, before
        // the same path is opened again.
        std::optional<SettingsStore> store(std::in_place, path);
        // A single error line has to carry the path, the fault and the new name of the moved file.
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
        store.reset();
        EXPECT_EQ(SettingsStore(path).GetInt("Money"), 10);
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the bad file is kept byte for byte";
    }
}

TEST(SettingsStore, AFolderThatCannotBeWrittenKeepsPlayInMemory)
{
    TempFolder folder;
    // An ordinary file stands where the path needs a folder, so nothing can be created below it,
    // whatever rights the user running the test has.
    const std::string blocker = folder.File("data");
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
    // Without a file, Flush reports failure but leaves nothing pending: the value lives in memory
    // and no later write is waited for.
    EXPECT_FALSE(store.Flush());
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
    // While this transaction is open, the store's own connection cannot write to the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    store.SetInt("Money", 55);
    // Both attempts fail and the change stays pending, but the second adds no log line. The next
    // success is logged too, which closes the run of failures.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 1) << "one line per run of failures";
    EXPECT_TRUE(log.Contains(path));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No value is set again here: the write that failed earlier now goes through with the kept
    // change.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_EQ(RawSettings(path)["Money"].text, "55");
}

TEST(SettingsStore, HandEditedRowsOfOtherTypesReadAsMissingUntilSetAgain)
{
    TempFolder folder;
    const std::string path = folder.File("save.db");
    { SettingsStore(path).SetInt("Money", 5); }
    // One row per way to be unreadable: a fraction, an integer that does not fit in 32 bits
    // (4294967296 is 2 to the power 32), and a blob.
    ASSERT_TRUE(RawExec(path, "INSERT INTO settings VALUES('Real', 2.5), ('Huge', 4294967296), ('Blob', x'00ff')"));

    engine::LogCapture log;
    {
        SettingsStore store(path);
        EXPECT_EQ(store.GetInt("Money"), 5);
        for (const char* key : {"Real", "Huge", "Blob"}) {
            EXPECT_FALSE(store.Has(key)) << key;
            EXPECT_TRUE(log.Contains(std::string("key '") + key + "'")) << key;
        }
        // Keys that read as missing can still be written and deleted, and both reach the rows in
        // the file.
        store.SetInt("Huge", 1);
        store.Delete("Blob");
    }
    auto rows = RawSettings(path);
    EXPECT_EQ(rows["Huge"].text, "1");
    EXPECT_EQ(rows.count("Blob"), 0u);
    EXPECT_EQ(rows["Real"].type, "real") << "left as it is until the game sets it";
}
