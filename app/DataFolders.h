#pragma once
#include <functional>
#include <string>

namespace app {

// Where the game keeps what it writes, by the XDG base directory rules: the save in the
// data folder, window and option settings in the config folder, logs and events in the
// state folder. A variable holding a relative path is ignored, as those rules say.
// --data-dir puts all three in one folder.
struct DataFolders {
    std::string data;
    std::string config;
    std::string state;

    using Environment = std::function<const char*(const char* name)>;
    // `dataDir` is the --data-dir value (empty when not given).
    static DataFolders Resolve(const std::string& dataDir, const Environment& env);
    static DataFolders Resolve(const std::string& dataDir);
    // False when a folder could not be placed (no absolute HOME or XDG_* variable).
    bool complete() const { return !data.empty() && !config.empty() && !state.empty(); }
};

}  // namespace app
