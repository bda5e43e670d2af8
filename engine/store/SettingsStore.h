#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What a key holds. A key keeps one kind: setting an integer over a string replaces it.
enum class StoredKind { None, Int, String };

// The player's stored settings: integers and strings by key, kept in memory and
// written behind to one SQLite file in short batched transactions, so a crash loses
// at most the last open batch and never leaves a half-written save.
//
// The file holds one table, settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL),
// integers as INTEGER and strings as TEXT, readable by any SQLite client; its layout
// version is the file's user_version. A file that is not such a store is moved aside
// (never overwritten) and the newest good backup takes its place, else play starts fresh; a
// file or folder that cannot be written leaves the store working in memory only.
class SettingsStore {
public:
    using Clock = std::function<double()>;
    // Fewest seconds between two batches written behind.
    static constexpr double kWriteInterval = 0.25;
    // The layout of the file this game writes, kept in the file's user_version. Older
    // files are brought up to it step by step when opened; a newer one is left alone.
    static constexpr int kLayoutVersion = 1;
    // The WAL is checkpointed once it holds this many pages, and cut back to kWalBytes.
    static constexpr int kWalPages = 16;
    static constexpr int kWalBytes = 64 * 1024;

    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory only.
    // `clock` measures the write-behind interval; the default is the engine's
    // unscaled frame time, so a paused game still saves.
    explicit SettingsStore(std::string path = ":memory:", Clock clock = {});
    // Writes what is pending, then closes the file.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reading a missing key, or a key of the other kind, yields `def`.
    int GetInt(std::string_view key, int def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    StoredKind KindOf(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    // Writes every pending change now, in one transaction. False when it could not
    // (the changes stay pending and are tried again) or when nothing was written.
    bool Flush();
    // Flushes when there are pending changes and kWriteInterval has passed on the
    // clock since the last write.
    bool FlushIfDue();
    // Flushes and closes the file; later changes are kept in memory only. False when
    // changes bound for the file could not be written.
    bool Close();

    // Backups, export and import all copy with SQLite's backup API, never the live file.
    // Shifts path.backup-1 .. -(keep - 1) one up and writes the current state as
    // path.backup-1. False (with `fault`) when the store has no file or the copy fails.
    bool RotateBackups(int keep, std::string& fault);
    std::string BackupPath(int n) const;
    // The backup that took the place of a damaged file at opening; empty when none did.
    const std::string& restoredFrom() const { return restoredFrom_; }
    // Backups looked at for a damaged file, newest first.
    static constexpr int kMostBackups = 9;
    // Writes the whole store to `target`, replacing it only once the copy is complete.
    bool ExportTo(const std::string& target, std::string& fault);
    // Replaces everything stored by the store in `source`, once it is checked to be a
    // store; its layout is then brought up to date as at opening. The caller backs up first.
    bool ImportFrom(const std::string& source, std::string& fault);
    // True when `source` is a readable, intact store.
    static bool Inspect(const std::string& source, std::string& fault);

    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // True while changes reach a file (or the in-memory database of ":memory:").
    bool isWritable() const { return db_ != nullptr; }
    // The file reads but cannot be written: its progress plays, nothing is saved.
    bool isReadOnly() const { return readOnly_; }
    // Why a file that is there could not be read at all; empty when it was read (or was not there).
    const std::string& loadFault() const { return loadFault_; }
    const std::string& path() const { return path_; }
    int batchesWritten() const { return batchesWritten_; }
    size_t size() const { return values_.size(); }
    // Every key held, sorted, so listings and digests come out the same each run.
    std::vector<std::string> Keys() const;

private:
    using Value = std::variant<int, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    enum class OpenFault { None, NotAStore, Busy, Unwritable, Newer };
    void Open();
    // One attempt at the file, for writing or for reading only.
    OpenFault TryOpen(bool write, std::string& fault);
    OpenFault CheckSchema(bool write, std::string& fault);
    OpenFault LoadRows(std::string& fault);
    OpenFault Migrate(std::string& fault);
    void FreeSideFiles();
    // Names the fault of a failed call and sorts it.
    OpenFault Failure(int rc, std::string& fault) const;
    bool Prepare(std::string& fault);
    void CloseDatabase();
    bool MoveAside(const std::string& fault, std::string& target);
    // Copies the newest backup that is a whole store to the path; the backup's path, or
    // empty when there is none.
    std::string RestoreNewestBackup();
    double Now() const;
    void Set(std::string_view key, Value value);
    bool WriteBatch(std::string& fault);

    std::string path_;
    Clock clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    Values values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;   // keys to write or delete
    bool clearAll_ = false;                                             // empty the table first
    double lastWrite_ = 0;
    bool fresh_ = false;        // the table was made by this opening
    std::string typedValue_;    // the value column's declared type, when it has one
    bool failing_ = false;   // the last write failed; logged once until it works again
    int batchesWritten_ = 0;
    std::string restoredFrom_;
    bool readOnly_ = false;
    std::string loadFault_;
};

}  // namespace engine
