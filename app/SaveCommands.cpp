/*
 * Carries out the save commands on a settings store and decides whether a save deserves a backup.
 * Export, import and reset return 0 on success and 1 on failure or refusal, with the reason logged
 * as an error. Import and reset rotate the backups before they touch the save, and stop if that
 * fails, so the save they replace is found in backup slot 1.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

namespace app {

namespace {
// Returns the failure status so that a caller can log and leave in one statement.
int Failed(const std::string& what, const std::string& fault)
{
    engine::Log::Error(what + " (" + fault + ")");
    return 1;
}
std::string Quoted(const std::string& text) { return "'" + text + "'"; }
}  // namespace

// False for an empty store and for one that was itself restored from elsewhere. A save with no
// completed car counts only while backup slot 1 is empty: the first such save may be kept, but
// later ones may not push out an older backup.
bool SaveCommands::WorthABackup(const engine::SettingsStore& store)
{
    if (store.size() == 0 || !store.restoredFrom().empty()) return false;
    std::error_code ec;
    if (store.GetInt("CarCount") <= 0 && std::filesystem::exists(store.BackupPath(1), ec)) {
        engine::Log::Info("the save has no car completed yet; its backups are kept as they are");
        return false;
    }
    return true;
}

int SaveCommands::Export(engine::SettingsStore& store, const std::string& file, bool replace)
{
    std::error_code ec;
    // Checked before the replace flag, so a folder is refused even when replacing is allowed.
    if (std::filesystem::is_directory(file, ec)) return Failed("cannot export the save to " + Quoted(file), "it is a folder");
    if (std::filesystem::exists(file, ec) && !replace)
        return Failed("cannot export the save to " + Quoted(file), "the file is there already and is left as it is; --yes replaces it");
    // The error code is not looked at; whether the export worked is told by ExportTo below.
    if (auto parent = std::filesystem::path(file).parent_path(); !parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string fault;
    if (!store.ExportTo(file, fault)) return Failed("cannot export the save to " + Quoted(file), fault);
    engine::Log::Info("exported the save " + Quoted(store.path()) + " to " + Quoted(file));
    return 0;
}

int SaveCommands::Import(engine::SettingsStore& store, const std::string& file)
{
    std::string fault;
    // Inspected before the backups rotate, so a file that is not a save costs no backup slot.
    if (!engine::SettingsStore::Inspect(file, fault)) return Failed("cannot import " + Quoted(file) + ": it is not a save", fault);
    if (!store.RotateBackups(kBackups, fault)) return Failed("cannot back up the save " + Quoted(store.path()) + " first", fault);
    // A failure here comes after the rotation, so the backups have already moved on by one.
    if (!store.ImportFrom(file, fault)) return Failed("cannot import " + Quoted(file), fault);
    engine::Log::Info("imported " + Quoted(file) + " into " + Quoted(store.path()) + "; the save before it is " +
                      Quoted(store.BackupPath(1)));
    return 0;
}

int SaveCommands::Reset(engine::SettingsStore& store, bool confirmed)
{
    if (!confirmed) {
        std::printf("scrapworks: reset the save '%s'? All progress goes (a backup is kept). Type yes to go on: ",
                    store.path().c_str());
        // The question ends without a newline, so it is flushed to be seen before the wait for an
        // answer.
        std::fflush(stdout);
        std::string answer;
        // Only an exact "yes" or "y" confirms; "Yes" does not, nor does the end of input when
        // nobody can answer.
        if (!std::getline(std::cin, answer) || (answer != "yes" && answer != "y")) {
            engine::Log::Error("the save is left as it was (not confirmed; --yes skips the question)");
            return 1;
        }
    }
    std::string fault;
    if (!store.RotateBackups(kBackups, fault)) return Failed("cannot back up the save " + Quoted(store.path()) + " first", fault);
    store.DeleteAll();
    // The reset counts as done only once the emptied store has been written out.
    if (!store.Flush()) return Failed("cannot empty the save " + Quoted(store.path()), "the file cannot be written");
    engine::Log::Info("the save " + Quoted(store.path()) + " is empty; the old one is " + Quoted(store.BackupPath(1)));
    return 0;
}

}  // namespace app
