#include "game/core/AreaData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/StoredValues.h"

namespace Data {

namespace {
bool ReadMember(const nlohmann::json& object, const char* member, int& into, std::string& fault)
{
    auto it = object.find(member);
    if (it == object.end()) {
        fault = std::string("\"") + member + "\" is missing";
        return false;
    }
    if (!it->is_number_integer() || *it < std::numeric_limits<int>::min() || *it > std::numeric_limits<int>::max()) {
        fault = std::string("\"") + member + "\" is not a whole number";
        return false;
    }
    into = it->get<int>();
    return true;
}
}  // namespace

std::string AreaSavedData::ToJson() const
{
    nlohmann::ordered_json j;
    j["areaId"] = areaId;
    j["grinderLevel"] = grinderLevel;
    return j.dump();
}

std::optional<AreaSavedData> AreaSavedData::FromJson(std::string_view text, std::string& fault)
{
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fault = "not a JSON object";
        return std::nullopt;
    }
    AreaSavedData data;
    if (!ReadMember(j, "areaId", data.areaId, fault) || !ReadMember(j, "grinderLevel", data.grinderLevel, fault)) return std::nullopt;
    return data;
}

std::string AreaData::StoredKey() const { return StoredValues::Key("AreaData", areaId); }

void AreaData::Save() { engine::Prefs::SetString(StoredKey(), myData.ToJson()); }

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
    std::string fault;
    if (auto loaded = AreaSavedData::FromJson(engine::Prefs::GetString(key), fault))
        myData = *loaded;
    else
        engine::Log::Error("Saved area block \"" + key + "\": " + fault + "; keeping the authored block");
}

}  // namespace Data
