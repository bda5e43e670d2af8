/*
 * Reads stored integers by first asking what kind of value a key holds, and leaves the caller's
 * variable alone unless it is an integer. Level reads build on that and add the clamp.
 */
#include "game/core/StoredValues.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"

namespace Data {

bool StoredValues::ReadInt(std::string_view key, int& value)
{
    switch (engine::Prefs::KindOf(key)) {
    case engine::StoredKind::None:
        return false;
    case engine::StoredKind::String:
        engine::Log::Error("Saved value \"" + std::string(key) + "\" is text, not a whole number; keeping " + std::to_string(value));
        return false;
    case engine::StoredKind::Int:
        value = engine::Prefs::GetInt(key, value);
        return true;
    }
    return false;
}

bool StoredValues::ReadLevel(std::string_view key, int& level, int rowCount)
{
    // Read into a copy, so a failed read leaves the caller's level as it was.
    int stored = level;
    if (!ReadInt(key, stored)) return false;
    // An empty table gives 0 rather than -1, since std::clamp needs a lower bound no greater than
    // the upper. With 5 rows, a stored 7 becomes 4.
    int top = std::max(rowCount - 1, 0);
    level = std::clamp(stored, 0, top);
    if (level != stored)
        engine::Log::Error("Saved level \"" + std::string(key) + "\" is " + std::to_string(stored) + ", outside 0.." +
                           std::to_string(top) + "; using " + std::to_string(level));
    return true;
}

std::string StoredValues::Key(std::string_view prefix, int number, std::string_view suffix)
{
    return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

}  // namespace Data
