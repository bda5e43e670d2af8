#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <strings.h>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/store/Prefs.h"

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

    std::string fault;
    OpenFault result = TryOpen(true, existed, fault);
    if (result == OpenFault::None) return;
    CloseDatabase();
    values_.clear();

    if (result == OpenFault::NotAStore) {
        if (!MoveAside(fault)) return;
        result = TryOpen(true, false, fault);
        if (result == OpenFault::None) return;
        CloseDatabase();
        values_.clear();
    }
    if (result == OpenFault::Busy) {
        Log::Error("settings store: " + Quoted(path_) + " is in use (" + fault +
                   "); playing on with settings kept in memory only, the file is left as it is");
        return;
    }
    // Nothing can be written there; keep what the file holds for this run if it reads.
    std::string readFault;
    if (existed && TryOpen(false, true, readFault) != OpenFault::None) values_.clear();
    CloseDatabase();
    Log::Error("settings store: cannot write " + Quoted(path_) + " (" + fault +
               "); playing on with settings kept in memory only");
}

SettingsStore::OpenFault SettingsStore::Failure(int rc, bool existed, std::string& fault) const
{
    fault = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenFault::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return OpenFault::NotAStore;
    // A file that is there but cannot be read is as good as a broken one.
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR: return existed ? OpenFault::NotAStore : OpenFault::Unwritable;
    default: return OpenFault::Unwritable;
    }
}

SettingsStore::OpenFault SettingsStore::TryOpen(bool write, bool existed, std::string& fault)
{
    const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, existed, fault);
    sqlite3_busy_timeout(db_, 100);
    if (write && sqlite3_db_readonly(db_, "main") == 1) {
        fault = "the file is read-only";
        return OpenFault::Unwritable;
    }

    std::string check = QueryText(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return Failure(rc, existed, fault);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');   // one log line
        fault = "damaged: " + check;
        return OpenFault::NotAStore;
    }
    // The schema is checked before anything is written, so a foreign file moves
    // aside exactly as it was.
    if (OpenFault f = CheckSchema(write, existed, fault); f != OpenFault::None) return f;
    if (write) {
        // WAL with NORMAL sync: a commit costs microseconds and a crash keeps every
        // committed batch.
        QueryText(db_, "PRAGMA journal_mode=WAL", rc);
        if (rc == SQLITE_OK) QueryText(db_, "PRAGMA synchronous=NORMAL", rc);
        if (rc != SQLITE_OK) return Failure(rc, existed, fault);
    }
    if (OpenFault f = LoadRows(existed, fault); f != OpenFault::None) return f;
    if (write && !Prepare(fault)) return OpenFault::Unwritable;
    return OpenFault::None;
}

SettingsStore::OpenFault SettingsStore::CheckSchema(bool write, bool existed, std::string& fault)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &stmt, nullptr);
    int columns = 0;
    bool keyIsPrimary = false, hasValue = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++columns;
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        const bool primary = sqlite3_column_int(stmt, 5) == 1;
        if (name && strcasecmp(name, "key") == 0)
            keyIsPrimary = primary && type && strcasecmp(type, "TEXT") == 0;
        else if (name && strcasecmp(name, "value") == 0)
            hasValue = !primary;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(rc, existed, fault);
    if (columns > 0) {
        if (columns == 2 && keyIsPrimary && hasValue) return OpenFault::None;
        fault = "its settings table has other columns than key TEXT PRIMARY KEY and value";
        return OpenFault::NotAStore;
    }

    std::string objects = QueryText(db_, "SELECT count(*) FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return Failure(rc, existed, fault);
    if (objects != "0") {
        fault = "it holds other tables but no settings table";
        return OpenFault::NotAStore;
    }
    if (write && !Exec(db_, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"))
        return Failure(sqlite3_errcode(db_), existed, fault);
    return OpenFault::None;
}

SettingsStore::OpenFault SettingsStore::LoadRows(bool existed, std::string& fault)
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
    if (rc != SQLITE_DONE) return Failure(rc, existed, fault);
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

bool SettingsStore::MoveAside(const std::string& fault)
{
    std::error_code ec;
    const std::string stamped = path_ + ".corrupt-" + Timestamp();
    std::string target = stamped;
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
    Log::Error("settings store: cannot use " + Quoted(path_) + " (" + fault + "); moved it aside to " +
               Quoted(target) + " and starting fresh");
    return true;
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
        if (!failing_)
            Log::Error("settings store: cannot write " + Quoted(path_) + " (" + fault +
                       "); keeping the changes in memory and trying again");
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

void SettingsStore::Close()
{
    if (!Flush() && db_ && hasPendingChanges())
        Log::Error("settings store: closing " + Quoted(path_) + " with " +
                   std::to_string(dirty_.size() + (clearAll_ ? 1 : 0)) + " changes that could not be written");
    CloseDatabase();
}

}  // namespace engine
