#pragma once
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace engine {

// The game's stored settings, called like a prefs class: reads and writes go to the
// bound store, which writes them behind to its file (StoreWriter ticks it each frame
// and flushes it at quit). Until a store is bound, and after it closes, a private
// in-memory store answers, so nothing the game sets is silently dropped.
class Prefs {
public:
    // The store must outlive the application's quit, whose last batch it writes.
    static void Bind(SettingsStore* store);
    static bool IsBoundTo(const SettingsStore* store);
    static SettingsStore& store();

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static StoredKind KindOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the pending changes now instead of at the next batch.
    static void Save();

private:
    static SettingsStore& Changing();
};

}  // namespace engine
