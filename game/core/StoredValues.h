#pragma once
#include <string>
#include <string_view>

namespace Data {

// Reads integers from the stored settings without trusting them. A missing key keeps
// the caller's value; a key that holds text keeps it too, and a level outside its table
// is clamped to the table. Each faulty read logs one line naming the key, so a tampered or
// stale save never crashes the game or indexes past a table.
class StoredValues {
public:
    StoredValues() = delete;

    // True when `value` was replaced by the stored integer under `key`.
    static bool ReadInt(std::string_view key, int& value);
    // As ReadInt, then clamps to the levels 0 .. rowCount - 1 of a table.
    static bool ReadLevel(std::string_view key, int& level, int rowCount);
    // The key of an integer that belongs to one area, e.g. Key("Grinder", 3, "Level") is Grinder3Level.
    static std::string Key(std::string_view prefix, int number, std::string_view suffix = "");
};

}  // namespace Data
