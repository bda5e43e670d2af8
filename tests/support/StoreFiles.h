#pragma once
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace testing_support {

// A fresh folder for one test's save files, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> made{0};
        path_ = std::filesystem::temp_directory_path() /
                ("scrap-store-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// One stored row as an outside SQLite client sees it.
struct RawRow {
    std::string type;   // typeof(value): "integer", "text", ...
    std::string text;   // the value as text
};

// Reads the settings table of `path` through a connection of its own, so a test sees
// exactly what has reached the file.
inline std::map<std::string, RawRow> RawSettings(const std::string& path)
{
    std::map<std::string, RawRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto text = [&](int column) {
                    const unsigned char* t = sqlite3_column_text(stmt, column);
                    return std::string(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(stmt, column)));
                };
                rows[text(0)] = {text(1), text(2)};
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Runs plain SQL on `path` from outside the game (to tamper with a save).
inline bool RawExec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A save last played at `lastPlayedAt` (seconds since 1970) with 100 money, area 0's desk
// bought and its two workers at their best levels: two minutes away (headless) sell a car,
// whose bills lie on the floor with no player to collect them.
inline bool WriteSaveOfAFactoryLeftRunning(const std::string& path, long long lastPlayedAt)
{
    return RawExec(path, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                         "PRAGMA user_version = 1;"
                         "INSERT INTO settings VALUES('Money', 100), ('Area200Opened', 1),"
                         "('StaffCountLevel', 2), ('StaffSpeedLevel', 3), ('StaffCapacityLevel', 3),"
                         "('Grinder0Level', 3), ('BoxLiftArea0', 3), ('LastPlayedAt', '" +
                             std::to_string(lastPlayedAt) + "')");
}

}  // namespace testing_support
