#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

namespace app {

// The save as one JSON object, key to value: integers as numbers, strings as strings,
// keys sorted. What `--print-save` prints.
class SaveJson {
public:
    static std::string Of(const engine::SettingsStore& store);
};

}  // namespace app
