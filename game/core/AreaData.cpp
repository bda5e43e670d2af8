/*
 * Keeps one area's block in the settings store as compact JSON. Load checks the stored value's
 * kind, syntax, area id and grinder level in turn, and assigns myData only at the end, so a
 * rejected block leaves the present one untouched.
 */
#include "game/core/AreaData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/StoredValues.h"

namespace Data {

std::string AreaData::StoredKey() const { return StoredValues::Key("AreaData", areaId); }

void AreaData::Save() { engine::Prefs::SetString(StoredKey(), engine::Json::ToCompact(myData)); }

void AreaData::Load()
{
    std::string key = StoredKey();
    switch (engine::Prefs::KindOf(key)) {
    case engine::StoredKind::None:
        // No stored block is the normal state before a first save, so nothing is logged.
        return;
    case engine::StoredKind::Int:
        engine::Log::Error("Saved area block \"" + key + "\" is a number, not an object; keeping the authored block");
        return;
    case engine::StoredKind::String:
        break;
    }
    auto loaded = engine::Json::Parse<AreaSavedData>(engine::Prefs::GetString(key));
    if (!loaded) {
        engine::Log::Error("Saved area block \"" + key + "\": " + loaded.error + "; keeping the authored block");
        return;
    }
    AreaSavedData block = *loaded.value;
    if (block.areaId != areaId) {
        engine::Log::Error("Saved area block \"" + key + "\" names area " + std::to_string(block.areaId) + ", not " +
                           std::to_string(areaId) + "; keeping the authored block");
        return;
    }
    // With 5 rows top is 4, so a stored 7 becomes 4 and a stored -2 becomes 0. The max keeps top
    // from going negative when the count is 0.
    const int top = std::max(grinderLevelCount - 1, 0);
    if (grinderLevelCount > 0 && (block.grinderLevel < 0 || block.grinderLevel > top)) {
        const int clamped = std::clamp(block.grinderLevel, 0, top);
        engine::Log::Error("Saved area block \"" + key + "\" has grinder level " + std::to_string(block.grinderLevel) +
                           ", outside 0.." + std::to_string(top) + "; using " + std::to_string(clamped));
        block.grinderLevel = clamped;
    }
    myData = block;
}

}  // namespace Data
