#include "app/DataFolders.h"

#include <cstdlib>

namespace app {

namespace {
constexpr const char* kName = "/scrapworks";

// $variable/scrapworks when it holds an absolute path, else $HOME/fallback/scrapworks.
std::string Folder(const DataFolders::Environment& env, const char* variable, const char* fallback)
{
    if (const char* value = env(variable); value && value[0] == '/') return std::string(value) + kName;
    if (const char* home = env("HOME"); home && home[0] == '/') return std::string(home) + "/" + fallback + kName;
    // No usable home: no folder at all; the game refuses to start rather than scatter its
    // files in whatever folder it was started from.
    return "";
}
}  // namespace

DataFolders DataFolders::Resolve(const std::string& dataDir, const Environment& env)
{
    if (!dataDir.empty()) return {dataDir, dataDir, dataDir};
    return {Folder(env, "XDG_DATA_HOME", ".local/share"), Folder(env, "XDG_CONFIG_HOME", ".config"),
            Folder(env, "XDG_STATE_HOME", ".local/state")};
}

DataFolders DataFolders::Resolve(const std::string& dataDir)
{
    return Resolve(dataDir, [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

}  // namespace app
