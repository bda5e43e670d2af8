#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

namespace app {

// The command-line operations on a save that run instead of the game: export, import
// and reset. Each backs up what it replaces and says what it did in one line.
class SaveCommands {
public:
    // How many rotating backups sit beside the save (save.db.backup-1 is the newest).
    static constexpr int kBackups = 3;

    // Whether the save as found at start goes into the rotating backups: never an empty
    // one, one just restored from a backup, nor one without a car completed over a backup
    // that is there (a fresh game must not push a real one's backups out).
    static bool WorthABackup(const engine::SettingsStore& store);

    // Exit statuses: 0 done, 1 failed or not confirmed (the message says which).
    // An existing file is replaced only when `replace` (--yes) says so.
    static int Export(engine::SettingsStore& store, const std::string& file, bool replace);
    static int Import(engine::SettingsStore& store, const std::string& file);
    // Asks on the terminal unless `confirmed`; any answer but yes leaves the save as it is.
    static int Reset(engine::SettingsStore& store, bool confirmed);
};

}  // namespace app
