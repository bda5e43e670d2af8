#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <strings.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/log/Notices.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMemory = ":memory:";
// Clock readings closer than this count as equal (frame times are float sums).
constexpr double kClockSlack = 1e-6;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Runs one statement that carries no outside data and returns its first column of
// the first row (empty when it has none). `rc` is the last step's result.
std::string QueryText(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string text;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (const unsigned char* t = sqlite3_column_text(stmt, 0)) text = reinterpret_cast<const char*>(t);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return text;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The path as a file: URI, with the characters a URI gives a meaning to escaped.
std::string FileUri(const std::string& path)
{
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += char(c);
        }
    }
    return uri;
}

// Opens a store file for reading only. A save in WAL mode needs its -shm beside it even
// to be read; where the folder cannot be written (a read-only folder or medium) SQLite
// cannot make it, so the file is then read as immutable: as it stands, without its WAL.
int OpenReader(const std::string& path, sqlite3** db)
{
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        const int primary = rc & 0xff;
        if (rc == SQLITE_OK || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return SQLITE_OK;
    }
    sqlite3_close(*db);
    *db = nullptr;
    return sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

}  // namespace

SettingsStore::SettingsStore(std::string path, Clock clock) : path_(std::move(path)), clock_(std::move(clock))
{
    Open();
    lastWrite_ = Now();
}

SettingsStore::~SettingsStore()
{
    Close();
    if (Prefs::IsBoundTo(this)) Prefs::Bind(nullptr);
}

double SettingsStore::Now() const { return clock_ ? clock_() : Time::unscaledTime(); }

// [SECTION] Opening

void SettingsStore::Open()
{
    std::error_code ec;
    const fs::file_status status = path_ == kMemory ? fs::file_status{} : fs::status(path_, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        Log::Error("settings store: " + Quoted(path_) +
                   " is not a file; playing on with settings kept in memory only, nothing there is touched");
        return;
    }

    if (existed) FreeSideFiles();
    std::string fault;
    OpenFault result = TryOpen(true, fault);
    if (result == OpenFault::None) return;
    CloseDatabase();
    values_.clear();

    if (result == OpenFault::NotAStore) {
        std::string movedTo;
        if (!MoveAside(fault, movedTo)) return;
        const std::string restored = RestoreNewestBackup();
        Log::Error("settings store: cannot use " + Quoted(path_) + " (" + fault + "); moved it aside to " + Quoted(movedTo) +
                   (restored.empty() ? std::string(" and starting fresh")
                                     : " and put the newest good backup, " + Quoted(restored) + ", in its place"));
        Notices::Post("Your save was damaged. It is kept as " + Quoted(movedTo) + (restored.empty()
                          ? std::string(", and with no good backup beside it a new game starts.")
                          : ", and its newest good backup, " + Quoted(restored) + ", plays in its place."));
        result = TryOpen(true, fault);
        if (result == OpenFault::None) {
            restoredFrom_ = restored;
            return;
        }
        CloseDatabase();
        values_.clear();
    }
    if (result == OpenFault::Newer) {
        std::string readFault;
        if (TryOpen(false, readFault) != OpenFault::None) values_.clear();
        CloseDatabase();
        Log::Error("settings store: " + Quoted(path_) + " is left as it is: " + fault +
                   "; playing on with its settings kept in memory only");
        Notices::Post("Your save was written by a newer version of the game. You can play it here, but nothing of "
                      "this session will be saved: play it with the newer version to keep your progress.");
        return;
    }
    if (result == OpenFault::Busy) {
        Log::Error("settings store: " + Quoted(path_) + " is in use (" + fault +
                   "); playing on with settings kept in memory only, the file is left as it is");
        Notices::Post("Your save " + Quoted(path_) + " is in use by another program. Nothing of this session will be saved.");
        return;
    }
    // Nothing can be written there; what the file holds is played read-only.
    std::string readFault;
    readOnly_ = existed && TryOpen(false, readFault) == OpenFault::None;
    CloseDatabase();
    if (readOnly_) {
        Log::Error("settings store: cannot write " + Quoted(path_) + " (" + fault +
                   "); playing the save read-only: nothing of this run will be saved");
        Notices::Post("Your save " + Quoted(path_) + " cannot be written (" + fault +
                      "). Your progress is all here, but nothing of this session will be saved.");
        return;
    }
    values_.clear();
    Notices::Post("The game cannot write its save at " + Quoted(path_) + " (" + fault +
                  "). This session plays on, but nothing of it will be saved.");
    if (existed) {
        loadFault_ = readFault;
        Log::Error("settings store: cannot write " + Quoted(path_) + " (" + fault + ") nor read it (" + readFault +
                   "); playing on with settings kept in memory only, nothing will be saved");
    } else {
        Log::Error("settings store: cannot write " + Quoted(path_) + " (" + fault +
                   "); playing on with settings kept in memory only, nothing will be saved");
    }
}

SettingsStore::OpenFault SettingsStore::Failure(int rc, std::string& fault) const
{
    fault = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenFault::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return OpenFault::NotAStore;
    // A file that cannot be opened or read right now (no rights, a full disk, a failing
    // medium) is not a broken one: it is left where it is, read if it can be, never moved
    // aside for a new game.
    default: return OpenFault::Unwritable;
    }
}

SettingsStore::OpenFault SettingsStore::TryOpen(bool write, std::string& fault)
{
    fresh_ = false;
    typedValue_.clear();
    int rc = write ? sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   : OpenReader(path_, &db_);
    if (rc != SQLITE_OK) return Failure(rc, fault);
    sqlite3_busy_timeout(db_, 100);
    if (write && sqlite3_db_readonly(db_, "main") == 1) {
        fault = "the file is read-only";
        return OpenFault::Unwritable;
    }

    std::string check = QueryText(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return Failure(rc, fault);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');   // one log line
        fault = "damaged: " + check;
        return OpenFault::NotAStore;
    }
    // The schema is checked before anything is written, so a foreign file moves
    // aside exactly as it was.
    if (OpenFault f = CheckSchema(write, fault); f != OpenFault::None) return f;
    if (write) {
        if (OpenFault f = Migrate(fault); f != OpenFault::None) return f;
        // WAL with NORMAL sync: a commit costs microseconds and a crash keeps every
        // committed batch.
        QueryText(db_, "PRAGMA journal_mode=WAL", rc);
        if (rc == SQLITE_OK) QueryText(db_, "PRAGMA synchronous=NORMAL", rc);
        // The WAL is copied back into the file every few pages and cut back to a small
        // size each time, so it stays within a few times the save (by default it grows
        // to a thousand pages, and keeps its largest size).
        if (rc == SQLITE_OK) QueryText(db_, ("PRAGMA wal_autocheckpoint=" + std::to_string(kWalPages)).c_str(), rc);
        if (rc == SQLITE_OK) QueryText(db_, ("PRAGMA journal_size_limit=" + std::to_string(kWalBytes)).c_str(), rc);
        if (rc != SQLITE_OK) return Failure(rc, fault);
    }
    if (OpenFault f = LoadRows(fault); f != OpenFault::None) return f;
    if (write && !Prepare(fault)) return OpenFault::Unwritable;
    return OpenFault::None;
}

SettingsStore::OpenFault SettingsStore::CheckSchema(bool write, std::string& fault)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &stmt, nullptr);
    int columns = 0;
    bool keyIsPrimary = false, hasValue = false, valueTyped = false;
    std::string valueType;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++columns;
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        const bool primary = sqlite3_column_int(stmt, 5) == 1;
        if (name && strcasecmp(name, "key") == 0)
            keyIsPrimary = primary && type && strcasecmp(type, "TEXT") == 0;
        else if (name && strcasecmp(name, "value") == 0) {
            hasValue = !primary;
            // A declared type converts what is written: TEXT turns every integer into text.
            valueTyped = type && *type && strcasecmp(type, "BLOB") != 0 && strcasecmp(type, "ANY") != 0;
            if (valueTyped) valueType = type;
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(rc, fault);
    if (columns > 0) {
        if (columns == 2 && keyIsPrimary && hasValue) {
            typedValue_ = valueTyped ? valueType : "";
            return OpenFault::None;
        }
        fault = "its settings table has other columns than key TEXT PRIMARY KEY and value";
        return OpenFault::NotAStore;
    }

    std::string objects = QueryText(db_, "SELECT count(*) FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return Failure(rc, fault);
    if (objects != "0") {
        fault = "it holds other tables but no settings table";
        return OpenFault::NotAStore;
    }
    if (write && !Exec(db_, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"))
        return Failure(sqlite3_errcode(db_), fault);
    fresh_ = true;
    return OpenFault::None;
}

// [SECTION] Layout versions

namespace {

// Rebuilds the table with an untyped value column, reading each value by its content:
// a text that is a whole 32-bit number in its plain form becomes that integer again
// (a TEXT column had turned every stored integer into text).
bool RebuildSettings(sqlite3* db)
{
    return Exec(db, "ALTER TABLE settings RENAME TO settings_typed") &&
           Exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") &&
           Exec(db,
                "INSERT OR REPLACE INTO settings(key, value) SELECT CAST(key AS TEXT), CASE"
                " WHEN typeof(value) = 'text' AND CAST(CAST(value AS INTEGER) AS TEXT) = value"
                "  AND CAST(value AS INTEGER) BETWEEN -2147483648 AND 2147483647 THEN CAST(value AS INTEGER)"
                " WHEN typeof(value) = 'real' AND value = CAST(value AS INTEGER)"
                "  AND value BETWEEN -2147483648 AND 2147483647 THEN CAST(value AS INTEGER)"
                " ELSE value END FROM settings_typed WHERE key IS NOT NULL AND value IS NOT NULL") &&
           Exec(db, "DROP TABLE settings_typed");
}

// The ordered steps from one layout to the next; step i takes a file to version i + 1.
// A file made before layouts were numbered reads as version 0.
struct Migration {
    const char* what;
    bool (*apply)(sqlite3* db);
};
const Migration kMigrations[] = {
    {"the value column keeps each value's own type", RebuildSettings},
};
static_assert(std::size(kMigrations) == SettingsStore::kLayoutVersion, "one migration per layout version");

}  // namespace

SettingsStore::OpenFault SettingsStore::Migrate(std::string& fault)
{
    int rc = SQLITE_OK;
    const int version = std::atoi(QueryText(db_, "PRAGMA user_version", rc).c_str());
    if (rc != SQLITE_OK) return Failure(rc, fault);
    if (version > kLayoutVersion) {
        fault = "it was written by a newer version of the game (layout " + std::to_string(version) +
                ", this one knows layouts up to " + std::to_string(kLayoutVersion) + ")";
        return OpenFault::Newer;
    }
    const std::string stamp = "PRAGMA user_version = " + std::to_string(kLayoutVersion);
    if (fresh_) return Exec(db_, stamp.c_str()) ? OpenFault::None : Failure(sqlite3_errcode(db_), fault);
    if (version == kLayoutVersion && typedValue_.empty()) return OpenFault::None;

    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    std::string steps;
    for (int v = version; ok && v < kLayoutVersion; ++v) {
        ok = kMigrations[v].apply(db_);
        steps += std::string(steps.empty() ? "" : "; ") + kMigrations[v].what;
    }
    // A file of the current layout whose table was changed by hand gets the same repair.
    if (ok && version == kLayoutVersion) ok = RebuildSettings(db_);
    if (ok) ok = Exec(db_, stamp.c_str()) && Exec(db_, "COMMIT");
    if (!ok) {
        const OpenFault f = Failure(sqlite3_errcode(db_), fault);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return f;
    }
    if (!typedValue_.empty())
        Log::Error("settings store: " + Quoted(path_) + " declared its value column " + typedValue_ +
                   ", which stores every integer as text; rebuilt the table with each value read by its content");
    else
        Log::Info("settings store: " + Quoted(path_) + " brought from layout " + std::to_string(version) + " to " +
                  std::to_string(kLayoutVersion) + " (" + steps + ")");
    typedValue_.clear();
    return OpenFault::None;
}

SettingsStore::OpenFault SettingsStore::LoadRows(std::string& fault)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(text ? text : "", size_t(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 1);
        if (type == SQLITE_TEXT) {
            const char* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            values_[key] = std::string(value ? value : "", size_t(sqlite3_column_bytes(stmt, 1)));
            continue;
        }
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            values_[key] = int(number);
            continue;
        }
        // Someone edited the file by hand: the key reads as missing until it is set again.
        Log::Error("settings store: " + Quoted(path_) + " key '" + key + "' holds " +
                   (type == SQLITE_INTEGER ? "an integer beyond 32 bits" : "neither an integer nor a string") +
                   "; it reads as missing");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(rc, fault);
    return OpenFault::None;
}

bool SettingsStore::Prepare(std::string& fault)
{
    const bool ok =
        sqlite3_prepare_v3(db_,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db_, "DELETE FROM settings", -1, SQLITE_PREPARE_PERSISTENT, &eraseAll_, nullptr) ==
            SQLITE_OK;
    if (!ok) fault = sqlite3_errmsg(db_);
    return ok;
}

bool SettingsStore::MoveAside(const std::string& fault, std::string& target)
{
    std::error_code ec;
    const std::string stamped = path_ + ".corrupt-" + Timestamp();
    target = stamped;
    for (int n = 2; fs::exists(target, ec); ++n) target = stamped + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("settings store: cannot use " + Quoted(path_) + " (" + fault + ") nor move it aside (" +
                   ec.message() + "); playing on with settings kept in memory only, the file is left as it is");
        return false;
    }
    // A journal left beside the bad file belongs to it, not to the fresh store.
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path_ + sidecar, ec)) fs::rename(path_ + sidecar, target + sidecar, ec);
    }
    return true;
}

void SettingsStore::FreeSideFiles()
{
    // A run on a read-only save leaves its -wal and -shm read-only too; once the save is
    // writable again SQLite cannot use them ("attempt to write a readonly database").
    // Their content is kept: a fresh copy of each, owned and writable, replaces it.
    if (::access(path_.c_str(), W_OK) != 0) return;
    for (const char* sidecar : {"-wal", "-shm"}) {
        const std::string side = path_ + sidecar;
        std::error_code ec;
        if (!fs::exists(side, ec) || ::access(side.c_str(), W_OK) == 0) continue;
        const std::string fresh = side + ".writable";
        fs::remove(fresh, ec);
        fs::copy_file(side, fresh, ec);
        if (!ec) fs::permissions(fresh, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        if (!ec) fs::rename(fresh, side, ec);
        if (ec) {
            fs::remove(fresh, ec);
            Log::Error("settings store: " + Quoted(side) + " cannot be written (" + ec.message() + ")");
            continue;
        }
        Log::Info("settings store: " + Quoted(side) + " was left read-only by an earlier run; made it writable");
    }
}

// [SECTION] Backups, export and import

namespace {
// Copies the database `from` into a new file at `to` with the backup API, through a
// temporary beside it, so `to` is either the old file or the whole copy.
bool CopyDatabase(sqlite3* from, const std::string& to, std::string& fault)
{
    const std::string part = to + ".part";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(part + suffix, ec);
    sqlite3* dest = nullptr;
    bool ok = sqlite3_open_v2(part.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", from, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup) sqlite3_backup_finish(backup);
        // The copy stands alone: no journal beside it to carry along.
        ok = ok && Exec(dest, "PRAGMA journal_mode=DELETE");
    }
    if (!ok) fault = dest ? sqlite3_errmsg(dest) : "cannot create the file";
    sqlite3_close(dest);
    if (ok) {
        fs::rename(part, to, ec);
        if (ec) fault = ec.message();
        ok = !ec;
    }
    if (!ok) fs::remove(part, ec);
    return ok;
}
}  // namespace

std::string SettingsStore::BackupPath(int n) const { return path_ + ".backup-" + std::to_string(n); }

std::string SettingsStore::RestoreNewestBackup()
{
    std::error_code ec;
    for (int n = 1; n <= kMostBackups && fs::exists(BackupPath(n), ec); ++n) {
        const std::string backup = BackupPath(n);
        std::string fault;
        sqlite3* from = nullptr;
        bool ok = Inspect(backup, fault) &&
                  OpenReader(backup, &from) == SQLITE_OK &&
                  CopyDatabase(from, path_, fault);
        if (from && fault.empty() && !ok) fault = sqlite3_errmsg(from);
        sqlite3_close(from);
        if (ok) return backup;
        Log::Error("settings store: the backup " + Quoted(backup) + " cannot take its place either (" + fault + ")");
    }
    return "";
}

bool SettingsStore::RotateBackups(int keep, std::string& fault)
{
    if (!db_ || path_ == kMemory) {
        fault = "the settings are kept in memory only";
        return false;
    }
    Flush();
    std::error_code ec;
    for (int n = keep; n > 1; --n)
        if (fs::exists(BackupPath(n - 1), ec)) fs::rename(BackupPath(n - 1), BackupPath(n), ec);
    return CopyDatabase(db_, BackupPath(1), fault);
}

bool SettingsStore::ExportTo(const std::string& target, std::string& fault)
{
    if (!db_ && !readOnly_) {
        fault = "the settings are kept in memory only";
        return false;
    }
    std::error_code ec;
    if (path_ != kMemory && fs::equivalent(path_, target, ec)) {
        fault = "that is the save itself";
        return false;
    }
    if (db_) {
        Flush();
        return CopyDatabase(db_, target, fault);
    }
    // A save played read-only is copied as it stands in its file.
    sqlite3* from = nullptr;
    bool ok = OpenReader(path_, &from) == SQLITE_OK && CopyDatabase(from, target, fault);
    if (!ok && fault.empty()) fault = from ? sqlite3_errmsg(from) : "cannot open it";
    sqlite3_close(from);
    return ok;
}

bool SettingsStore::Inspect(const std::string& source, std::string& fault)
{
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        fault = "it is not a file";
        return false;
    }
    SettingsStore probe;   // only its reader is used, on a connection of its own
    probe.CloseDatabase();
    probe.path_ = source;
    const bool ok = probe.TryOpen(false, fault) == OpenFault::None;
    probe.CloseDatabase();
    probe.path_ = kMemory;
    return ok;
}

bool SettingsStore::ImportFrom(const std::string& source, std::string& fault)
{
    if (!db_ || path_ == kMemory) {
        fault = "the settings are kept in memory only";
        return false;
    }
    if (!Inspect(source, fault)) return false;
    sqlite3* from = nullptr;
    bool ok = OpenReader(source, &from) == SQLITE_OK;
    if (ok) {
        Flush();
        sqlite3_backup* backup = sqlite3_backup_init(db_, "main", from, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup) sqlite3_backup_finish(backup);
        if (!ok) fault = sqlite3_errmsg(db_);
    } else {
        fault = sqlite3_errmsg(from);
    }
    sqlite3_close(from);
    // Reopened as at start: the imported file's layout is brought up to date and read.
    CloseDatabase();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    Open();
    return ok && db_ != nullptr;
}

void SettingsStore::CloseDatabase()
{
    for (sqlite3_stmt** stmt : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// [SECTION] Values

int SettingsStore::GetInt(std::string_view key, int def) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

std::vector<std::string> SettingsStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::Set(std::string_view key, Value value)
{
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_.insert(it->first);
}

bool SettingsStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

StoredKind SettingsStore::KindOf(std::string_view key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return StoredKind::None;
    return std::holds_alternative<int>(it->second) ? StoredKind::Int : StoredKind::String;
}

void SettingsStore::Delete(std::string_view key)
{
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Marked even when not held: the file may keep a row that read as missing.
    dirty_.emplace(key);
}

void SettingsStore::DeleteAll()
{
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// [SECTION] Writing

bool SettingsStore::FlushIfDue()
{
    const double now = Now();
    if (now < lastWrite_) lastWrite_ = now;   // a new application restarted the clock
    if (!hasPendingChanges() || now - lastWrite_ + kClockSlack < kWriteInterval) return false;
    return Flush();
}

bool SettingsStore::Flush()
{
    if (!hasPendingChanges()) return false;
    if (!db_) {
        // Memory only: the values themselves are all there is.
        dirty_.clear();
        clearAll_ = false;
        return false;
    }
    lastWrite_ = Now();
    std::string fault;
    if (!WriteBatch(fault)) {
        if (!failing_) {
            Log::Error("settings store: cannot write " + Quoted(path_) + " (" + fault +
                       "); keeping the changes in memory and trying again");
            Notices::Post("Your progress cannot be written to " + Quoted(path_) + " right now (" + fault +
                          "). The game keeps it and tries again; if the disk is full, make room on it.");
        }
        failing_ = true;
        return false;
    }
    if (failing_) Log::Info("settings store: writing " + Quoted(path_) + " works again");
    failing_ = false;
    dirty_.clear();
    clearAll_ = false;
    ++batchesWritten_;
    return true;
}

bool SettingsStore::WriteBatch(std::string& fault)
{
    auto run = [this](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    if (ok && clearAll_) ok = run(eraseAll_);
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        auto it = values_.find(*key);
        sqlite3_stmt* stmt = it == values_.end() ? erase_ : upsert_;
        sqlite3_bind_text(stmt, 1, key->data(), int(key->size()), SQLITE_STATIC);
        if (it != values_.end()) {
            if (const int* number = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(stmt, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_text(stmt, 2, text.data(), int(text.size()), SQLITE_STATIC);
            }
        }
        ok = run(stmt);
    }
    if (ok) ok = Exec(db_, "COMMIT");
    if (!ok) {
        fault = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    }
    return ok;
}

bool SettingsStore::Close()
{
    bool written = true;
    if (!Flush() && db_ && hasPendingChanges()) {
        written = false;
        Log::Error("settings store: closing " + Quoted(path_) + " with " +
                   std::to_string(dirty_.size() + (clearAll_ ? 1 : 0)) + " changes that could not be written");
    }
    CloseDatabase();
    return written;
}

}  // namespace engine
