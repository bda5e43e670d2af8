#include "game/core/AreaData.h"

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
        return;
    case engine::StoredKind::Int:
        engine::Log::Error("Saved area block \"" + key + "\" is a number, not an object; keeping the authored block");
        return;
    case engine::StoredKind::String:
        break;
    }
    auto loaded = engine::Json::Parse<AreaSavedData>(engine::Prefs::GetString(key));
    if (loaded)
        myData = *loaded.value;
    else
        engine::Log::Error("Saved area block \"" + key + "\": " + loaded.error + "; keeping the authored block");
}

}  // namespace Data
