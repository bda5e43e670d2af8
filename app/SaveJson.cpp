#include "app/SaveJson.h"

#include "engine/store/JsonValue.h"
#include "engine/store/SettingsStore.h"

namespace app {

std::string SaveJson::Of(const engine::SettingsStore& store)
{
    engine::JsonValue doc = engine::JsonValue::Object();
    for (const std::string& key : store.Keys()) {
        if (store.KindOf(key) == engine::StoredKind::Int) doc[key] = store.GetInt(key);
        else doc[key] = store.GetString(key);
    }
    // Stored text is whatever the game wrote: never let one odd byte stop the listing.
    return doc.Dump();
}

}  // namespace app
